/*
 * Tests formatoCasasDecimais and TdmConsultaCotacao. The module builds its number formats from the
 * configured decimal places, and its stored procedures insert, change and delete quotation rows
 * for an order's items and services; each change is checked by reading qPopulaTempCotacao. The
 * fixture seeds item CH-5MM in family 10 and stage 7 with code PINT-01 for company 1, then sets
 * ConfigSistema before building the module. item and servico fill every parameter and choose the
 * operation with XOPERACAO: I, A or E. popula reruns the query for one line and collects eight
 * columns per row.
 */
#include "purchasing/quotation/formatocasas.h"
#include "purchasing/quotation/uGerenteConsultaCotacao.h"

#include "datamodules/modulos.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FormatoCasas, CadaCasaDecimal) {
    // Settings 1 to 6 give that many decimals; 0, 7 and -1 all fall back to two.
    const std::pair<int, const char*> casos[] = {
        {0, "#,##0.00"},     {1, "#,##0.0"},    {2, "#,##0.00"},
        {3, "#,##0.000"},    {4, "#,##0.0000"}, {5, "#,##0.00000"},
        {6, "#,##0.000000"}, {7, "#,##0.00"},   {-1, "#,##0.00"},
    };
    for (const auto& [casas, formato] : casos)
        EXPECT_EQ(kovrel::purchasing::formatoCasasDecimais(casas), formato) << casas;
}

class ConsultaCotacao : public ::testing::Test {
protected:
    ConsultaCotacao() {
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO"}, {{10, "CH-5MM", "Chapa 5 mm"}});
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE"}, {{1, 10, "CH-5MM"}});
        db.rows("ETAPAS", {"CODETAPA", "DESCRICAO"}, {{7, "Pintura"}});
        db.rows("ETAPASEMPRESA", {"CODEMPRESA", "CODETAPA", "CODIGO"}, {{1, 7, "PINT-01"}});
        config.CasasDecimaisQtdade = 3;
        config.CasasDecimaisPreco = 4;
        ConfigSistema = &config;
        // The module is built after ConfigSistema is set, and its formats reflect the 3 and 4
        // decimals configured above.
        modulo = std::make_unique<TdmConsultaCotacao>(&db.connection());
    }
    ~ConsultaCotacao() override { ConfigSistema = nullptr; }

    // The default order 1201 matches popula's default, so a row added without naming an order
    // shows up in popula.
    void item(int cotacao, const QString& op, double qtdade, int oc = 1201) {
        kovrel::db::StoredProc& sp = *modulo->C_CRUD_ITEMOC_COTACAO;
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODCOTACAO").setAsInteger(cotacao);
        sp.paramByName("XCODOC").setAsInteger(oc);
        sp.paramByName("XCODFAMILIA").setAsInteger(10);
        sp.paramByName("XCODIE").setAsString("CH-5MM");
        sp.paramByName("XQTDADEATENDIDA").setAsFloat(qtdade);
        sp.paramByName("XOPERACAO").setAsString(op);
        sp.execProc();
    }
    void servico(int cotacao, const QString& op, double qtdade) {
        kovrel::db::StoredProc& sp = *modulo->C_CRUD_SERVICOOC_COTACAO;
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODCOTACAO").setAsInteger(cotacao);
        sp.paramByName("XCODOC").setAsInteger(1201);
        sp.paramByName("XCODETAPA").setAsInteger(7);
        sp.paramByName("XCODIGO").setAsString("PINT-01");
        sp.paramByName("XQTDADEATENDIDA").setAsFloat(qtdade);
        sp.paramByName("XOPERACAO").setAsString(op);
        sp.execProc();
    }
    // The rows of qPopulaTempCotacao for one line of order 1201.
    QList<QVariantList> popula(const QString& codigo, int familiaEtapa, int oc = 1201) {
        kovrel::db::Query& q = *modulo->qPopulaTempCotacao;
        // The query is closed first so that open runs again with the new parameters.
        q.close();
        q.paramByName("xCodOC").setAsInteger(oc);
        q.paramByName("xCodigo").setAsString(codigo);
        q.paramByName("xCodFamiliaEtapa").setAsInteger(familiaEtapa);
        q.paramByName("xCodEmpresa").setAsInteger(1);
        q.open();
        QList<QVariantList> linhas;
        for (; !q.eof(); q.next()) {
            QVariantList l;
            for (const char* c : {"CODEMPRESA", "CODCOTACAO", "CODOC", "CODFAMILIAETAPA", "CODIGO",
                                  "DESCRICAO", "QTDADE_ATENDIDA", "ORIGEM"})
                l << q.fieldValue(c);
            linhas << l;
        }
        q.close();
        return linhas;
    }

    kovrel::testing::FixtureDb db;
    TConfigSistema config{};
    std::unique_ptr<TdmConsultaCotacao> modulo;
};

TEST_F(ConsultaCotacao, FormatosDasCasasDecimaisDaConfiguracao) {
    EXPECT_EQ(modulo->FormatoQtdade, "#,##0.000");
    EXPECT_EQ(modulo->FormatoPreco, "#,##0.0000");
    EXPECT_EQ(modulo->Name(), "dmConsultaCotacao");
}

TEST_F(ConsultaCotacao, ItemIncluiAlteraEExclui) {
    EXPECT_TRUE(popula("CH-5MM", 10).isEmpty());
    item(31, "I", 12.5);
    // A row for order 1299 must not appear when reading order 1201, and it must survive that
    // order's deletion.
    item(31, "I", 4, 1299); // another order
    // XRETORNO is "OK" after a successful call.
    EXPECT_EQ(modulo->C_CRUD_ITEMOC_COTACAO->paramByName("XRETORNO").asString(), "OK");
    EXPECT_EQ(popula("CH-5MM", 10),
              QList<QVariantList>({{1, 31, 1201, 10, "CH-5MM", "Chapa 5 mm", 12.5, "ESTOQUE"}}));
    item(31, "A", 20);
    EXPECT_EQ(popula("CH-5MM", 10).value(0).value(6), 20.0);
    // E deletes the row; the quantity passed with it is not used in the checks.
    item(31, "E", 0);
    EXPECT_TRUE(popula("CH-5MM", 10).isEmpty());
    EXPECT_EQ(db.count("ITEMOC_COTACAO"), 1); // the other order's row stays
    // An operation other than I, A or E throws.
    EXPECT_ANY_THROW(item(31, "X", 1));
}

TEST_F(ConsultaCotacao, ServicoIncluiAlteraEExclui) {
    servico(32, "I", 1);
    EXPECT_EQ(popula("PINT-01", 7),
              QList<QVariantList>({{1, 32, 1201, 7, "PINT-01", "Pintura", 1.0, "SERVICO"}}));
    // Service rows are found by stage 7, so reading the same code with family 10 finds nothing.
    EXPECT_TRUE(popula("PINT-01", 10).isEmpty()); // a family code is not the stage
    servico(32, "A", 0.5);
    EXPECT_EQ(popula("PINT-01", 7).value(0).value(6), 0.5);
    servico(32, "E", 0);
    // The count shows the service delete left no row behind.
    EXPECT_EQ(db.count("SERVICOOC_COTACAO"), 0);
}

} // namespace
