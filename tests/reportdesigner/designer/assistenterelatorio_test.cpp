// The designer's entry on the fixed-style road: the caller's query copied
// to the template form with its parameters, handed to the fixed-style
// builder, and the template form gone at the end.
#include "designerfixture.h"

#include "db/query.h"
#include "query/wizard/etapasassistente.h"
#include "reportdesigner/designer/montagem.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "ui/application.h"

namespace {

using Entrada = DesignerFixture;

TEST_F(Entrada, RelatorioProntoSobreACopiaDaConsultaDoChamador) {
    kovrel::db::Query origem(&db.connection());
    origem.setSql(QStringLiteral(
        "select NUMNOTA, VALOR from NOTAFISCAL where CODEMPRESA = :xCodEmpresa order by NUMNOTA"));
    origem.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(2);
    origem.open();

    QStringList notas;
    QString sql;
    int chamadas = 0;
    const auto anterior = DefineMontaRelatorioPronto([&](TfoCfgRelat&) {
        ++chamadas;
        ASSERT_NE(foQR, nullptr);
        sql = foQR->qConsulta.sql();
        for (foQR->qConsulta.first(); !foQR->qConsulta.eof(); foQR->qConsulta.next())
            notas << foQR->qConsulta.field(0)->asString();
    });
    FiltroAtivo = false;
    // A pair the query lacks and a last name without its value are skipped.
    CriaFormsRelatorio();
    foCfgRelat->AssistenteRelatorio(nullptr, &origem, {QStringLiteral("Título")},
                                    {QStringLiteral("naoExiste"), QStringLiteral("9"),
                                     QStringLiteral("xCodEmpresa"), QStringLiteral("1"),
                                     QStringLiteral("sobra")});
    DefineMontaRelatorioPronto(anterior);

    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(sql, origem.sql());
    EXPECT_EQ(notas, (QStringList{"10", "11", "12", "13"}));
    EXPECT_EQ(DataSetRelatorioPronto, &origem);
    EXPECT_EQ(ConfigRelatorioPronto, QStringList{QStringLiteral("Título")});
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
    EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_F(Entrada, ConsultaRecusadaVaiAoTratamentoDeErroSemRelatorio) {
    kovrel::db::Query origem(&db.connection());
    origem.setSql(QStringLiteral("select NADA from TABELA_QUE_NAO_EXISTE"));
    int chamadas = 0;
    const auto anterior = DefineMontaRelatorioPronto([&](TfoCfgRelat&) { ++chamadas; });
    CriaFormsRelatorio();
    foCfgRelat->AssistenteRelatorio(nullptr, &origem, {}, {});
    DefineMontaRelatorioPronto(anterior);
    EXPECT_EQ(chamadas, 0);
    EXPECT_GE(dialogos.shown().size(), 1);
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find(QStringLiteral("foQR")), nullptr);
}

} // namespace
