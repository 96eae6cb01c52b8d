#include "ambienteerp.h"
#include "services/uTradutor.h"

namespace {

class IdiomaPadrao : public EstadoERP {
protected:
    IdiomaPadrao() {
        configura(0, QStringLiteral("Idiomapadrao"), QStringLiteral("ES"));
        configura(1, QStringLiteral("IDIOMAPADRAO"), QStringLiteral("EN-US"));
        configura(2, QStringLiteral("Idiomapadrao"), QVariant()); // no value
        configura(3, QStringLiteral("DIRETORIOEMAIL"), QStringLiteral("/tmp"));
    }
    QString idioma() const {
        TTradutor tradutor;
        tradutor.NomeBanco = QStringLiteral("vedezu");
        return tradutor.IdiomaPadrao();
    }
};

TEST_F(IdiomaPadrao, IsTheCurrentCompanysSettingElsePtBr) {
    EXPECT_EQ(idioma(), QStringLiteral("ES")) << "no current company: company 0";
    const std::pair<int, const char*> casos[] = {{1, "EN-US"}, {2, "PT-BR"}, {3, "PT-BR"}};
    for (const auto& [codEmpresa, esperado] : casos) {
        logaEmpresa(codEmpresa);
        EXPECT_EQ(idioma(), QLatin1String(esperado)) << "company " << codEmpresa;
    }
}

TEST_F(IdiomaPadrao, WithoutTheDatabaseIsPtBr) {
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("naoexiste");
    EXPECT_EQ(tradutor.IdiomaPadrao(), QStringLiteral("PT-BR"));
}

} // namespace
