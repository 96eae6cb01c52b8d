// The purchase-order editor across two sessions of the main program, the
// module staying loaded: what the first session's editor made on its
// connection does not outlive that session.
#include "editorfixture.h"

#include "db/table.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/quotation/uGerenteConsultaCotacao.h"
#include "ui_fOrdemCompra.h"

#include <string>

namespace {

using Sessoes = EditorFixture;

// The lines the editor loaded for the order it shows, by code: code,
// quotation and attended quantity ("-" when no quotation attends it).
std::string LinhasComCotacao(TfOrdemCompra& t) {
    QStringList r;
    kovrel::db::Table& l = *t.TabelaTemporariaOC;
    for (l.first(); !l.eof(); l.next()) {
        const auto texto = [&](const char* campo) {
            const auto* f = l.fieldByName(QString::fromLatin1(campo));
            return f->isNull() ? QStringLiteral("-") : f->asString();
        };
        r << QStringList{texto("CODIGO"), texto("CODCOTACAO"), texto("QTDADEATENDIDA")}.join(u' ');
    }
    r.sort();
    return r.join(QStringLiteral("; ")).toStdString();
}

TEST_F(Sessoes, SegundaSessaoLeAsCotacoesDoProprioBanco) {
    Abre([&](TfOrdemCompra& t) {
        EXPECT_EQ(t.ui().pNumeroOC->text(), "100");
        EXPECT_EQ(LinhasComCotacao(t), "CH-5MM - -; PINT-01 - -");
    });

    // The next session's database, where a quotation attends order 100's
    // stock line. The first session's connection stays open, so a module
    // left on it would read there without a crash.
    kovrel::testing::FixtureDb& db2 = SessaoNaCopia();
    db2.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"}, {{1, 10, "CH-5MM"}});
    db2.rows("ITEMOC_COTACAO",
             {"CODEMPRESA", "CODCOTACAO", "CODOC", "CODFAMILIA", "CODIE", "QTDADE_ATENDIDA"},
             {{1, 40, 100, 10, "CH-5MM", 6}});

    Abre([&](TfOrdemCompra& t) {
        ASSERT_NE(dmConsultaCotacao, nullptr);
        EXPECT_EQ(dmConsultaCotacao->Conexao(), &db2.connection());
        EXPECT_EQ(LinhasComCotacao(t), "CH-5MM 40 6; PINT-01 - -");
    });
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(" | ").toStdString();
}

} // namespace
