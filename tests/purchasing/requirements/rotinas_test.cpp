// The requirements list's routines on the fixture.
#include "progcomprasfixture.h"

#include "db/common/errors.h"
#include "db/query.h"
#include "db/storedproc.h"

#include <memory>

using kovrel::db::StoredProc;

namespace {

class RotinasProgCompras : public ProgComprasFixture {
protected:
    // Builds the named procedure on the fixture's connection, sets each listed parameter by name
    // and executes it. The procedure is returned so callers read its output parameters. A failing
    // procedure throws out of execProc, as the last deletion below relies on.
    std::unique_ptr<StoredProc> chama(const char* nome,
                                      std::initializer_list<std::pair<const char*, QVariant>> v) {
        auto sp = std::make_unique<StoredProc>(&db.connection(), QString::fromLatin1(nome));
        for (const auto& [p, valor] : v)
            sp->paramByName(QString::fromLatin1(p)).setValue(valor);
        sp->execProc();
        return sp;
    }
};

TEST_F(RotinasProgCompras, EliminaAChaveDeCadaOrigemEOsFaltantesSoQuandoPedido) {
    db.rows("PENDENCIA", {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE"},
            {{1, 10, "CH-1", 500, "P", 5}, {1, 10, "CH-1", 700, "OF", 3}});
    // Deletes stock row 1 with shortages and logging on. It zeroes sales order 500's shortage, and
    // writes the single LOGACAO row.
    chama("C_ELIMINA_PROGCOMPRAS", {{"XCODPROG", 1},
                                    {"XORIGEM", "ESTOQUE"},
                                    {"XCODUSUARIO", 1},
                                    {"XTIPOLOGATIVIDADES", 1},
                                    {"XEXCLUIFALTANTES", 1}});
    // Row 3 goes without shortages or logging, so OF 700's shortage of 3 stays.
    chama("C_ELIMINA_PROGCOMPRAS", {{"XCODPROG", 3},
                                    {"XORIGEM", "ESTOQUE"},
                                    {"XCODUSUARIO", 1},
                                    {"XTIPOLOGATIVIDADES", 0},
                                    {"XEXCLUIFALTANTES", 0}});
    // Nine stock rows less 1 and 3 gives 7. Service 1 shares the key 1 but lives in its own table
    // and is untouched.
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 7);
    EXPECT_EQ(db.count("PROGCOMPRASSERVICO"), 2); // service 1 is another row
    EXPECT_EQ(valor("select QTDADEFALTANTE from PENDENCIA where DOC = 500").toDouble(), 0);
    EXPECT_EQ(valor("select QTDADEFALTANTE from PENDENCIA where DOC = 700").toDouble(), 3);
    EXPECT_EQ(db.count("LOGACAO"), 1);
    // The same key with origin SERVICO deletes from the service table instead.
    chama("C_ELIMINA_PROGCOMPRAS", {{"XCODPROG", 1},
                                    {"XORIGEM", "SERVICO"},
                                    {"XCODUSUARIO", 1},
                                    {"XTIPOLOGATIVIDADES", 0},
                                    {"XEXCLUIFALTANTES", 1}});
    EXPECT_EQ(db.count("PROGCOMPRASSERVICO"), 1);
    // Stock row 1 is already gone, so a second deletion raises a database error.
    EXPECT_THROW(chama("C_ELIMINA_PROGCOMPRAS", {{"XCODPROG", 1},
                                                 {"XORIGEM", "ESTOQUE"},
                                                 {"XCODUSUARIO", 1},
                                                 {"XTIPOLOGATIVIDADES", 0},
                                                 {"XEXCLUIFALTANTES", 0}}),
                 kovrel::db::DatabaseError);
}

TEST_F(RotinasProgCompras, AtendimentoAlteracaoELiberacao) {
    // An attending order of 0 clears ATENDIDAPOR to null rather than storing 0.
    chama("spAtualizaProgramacaoCompras", {{"XCODPROG", 3},
                                           {"XATENDIDOPOR", 0},
                                           {"XORIGEM", "ESTOQUE"},
                                           {"XCODUSUARIO", 1},
                                           {"XTIPOLOGATIVIDADES", 1}});
    EXPECT_TRUE(valor("select ATENDIDAPOR from PROGRAMACAOCOMPRAS where CODPROG = 3").isNull());
    chama("spAtualizaProgramacaoCompras", {{"XCODPROG", 2},
                                           {"XATENDIDOPOR", 950},
                                           {"XORIGEM", "SERVICO"},
                                           {"XCODUSUARIO", 1},
                                           {"XTIPOLOGATIVIDADES", 0}});
    EXPECT_EQ(valor("select ATENDIDAPOR from PROGCOMPRASSERVICO where CODPROG = 2").toInt(), 950);
    // Only the first call asked for logging, so exactly one log line names row 3.
    EXPECT_EQ(valor("select count(*) from LOGACAO where ACAO like '%nº: 3 deixou%'").toInt(), 1);

    // Rewrites quantity, release mark, release date and note together; a null order date is stored
    // as null.
    chama("C_ALTERA_PROGCOMPRAS", {{"XCODPROG", 1},
                                   {"XORIGEM", "ESTOQUE"},
                                   {"XQTDADE", 8.5},
                                   {"XDATAGERACAOOC", QVariant()},
                                   {"XDATALIBERACAO", dt(0)},
                                   {"XLIBERADO", "Sim"},
                                   {"XOBS", "Nova obs"},
                                   {"XCODUSUARIO", 1}});
    EXPECT_EQ(valor("select QTDADE || '|' || LIBERADO || '|' || OBS || '|' || "
                    "coalesce(DATAGERACAOOC, 'nula') || '|' || substr(DATALIBERACAO, 1, 10) "
                    "from PROGRAMACAOCOMPRAS where CODPROG = 1")
                  .toString(),
              "8.5|Sim|Nova obs|nula|" + d(0).toString(Qt::ISODate));
}

TEST_F(RotinasProgCompras, TotalDoItemOuDaEtapa) {
    const std::tuple<const char*, int, const char*, const char*, double> casos[] = {
        {"CH-1", 10, "ESTOQUE", "N", 13}, // 5 + 3 + 4 + 1, not company 2's
        {"CH-1", 10, "ESTOQUE", "S", 10}, // without the attended 3
        {"CH-1", 20, "ESTOQUE", "N", 0},  // another family
        {"PINT", 0, "SERVICO", "N", 3},
    };
    // Each case sums QTDADE for the code in company 1 and the family, optionally skipping attended
    // rows. A family with no match gives 0, and the services' PINT sums 1 + 2.
    for (const auto& [codigo, familia, origem, naoAtendida, total] : casos)
        EXPECT_DOUBLE_EQ(chama("C_TOTALIZAR_ITEM_PROGCOMPRAS", {{"XCODIGO", codigo},
                                                                {"XCODEMPRESA", 1},
                                                                {"XCODFAMILIA", familia},
                                                                {"XORIGEM", origem},
                                                                {"XNAOATENDIDA", naoAtendida}})
                             ->paramByName("XTOTAL")
                             .asFloat(),
                         total)
            << codigo << naoAtendida;
}

// Quantities are summed in decimal: the open 0,1 + 0,2 + 0 of the item
// are 0,3, in the list's total and in what is still to buy.
TEST_F(RotinasProgCompras, QuantidadesSomadasEmDecimal) {
    // Gives CH-1 rows 0.1, 0.2, the attended row 3 0.4, and row 8 0. The not-attended sum must be
    // 0.3.
    db.exec("update PROGRAMACAOCOMPRAS set QTDADE = case CODPROG when 1 then 0.1 when 5 then 0.2 "
            "when 3 then 0.4 else 0 end where CODIE = 'CH-1'");
    // An exact comparison: summing binary doubles would give 0.30000000000000004 and fail it.
    EXPECT_EQ(chama("C_TOTALIZAR_ITEM_PROGCOMPRAS", {{"XCODIGO", "CH-1"},
                                                     {"XCODEMPRESA", 1},
                                                     {"XCODFAMILIA", 10},
                                                     {"XORIGEM", "ESTOQUE"},
                                                     {"XNAOATENDIDA", "S"}})
                  ->paramByName("XTOTAL")
                  .asFloat(),
              0.3);
    // What is still to buy for CH-1 comes from the same open rows, so it is 0.3 as well.
    EXPECT_EQ(
        chama("VERIFICAQTDADECOMPRAR",
              {{"XCODEMPRESA", 1}, {"XCODIE", "CH-1"}, {"XCODFAMILIA", 10}, {"XORIGEM", "ITEM"}})
            ->paramByName("XQTDADE")
            .asFloat(),
        0.3);
}

TEST_F(RotinasProgCompras, ItemOuEtapaFornecida) {
    const std::tuple<int, const char*, const char*, int> casos[] = {{501, "CH-1", "ESTOQUE", 1},
                                                                    {502, "CH-1", "ESTOQUE", -1},
                                                                    {502, "PINT", "SERVICO", 1},
                                                                    {501, "PINT", "SERVICO", -1}};
    // Each case expects 1 when the supplier supplies the item or stage and -1 when not. 501
    // supplies CH-1 but not stage PINT, and 502 the reverse.
    for (const auto& [pessoa, codigo, origem, resultado] : casos)
        EXPECT_EQ(chama("C_VERIF_ITEM_FORNECIDO", {{"XCODEMPRESA", 1},
                                                   {"XCODFAMILIA", 10},
                                                   {"XCODIE", codigo},
                                                   {"XCODPESSOA", pessoa},
                                                   {"XORIGEM", origem}})
                      ->paramByName("XRESULTADO")
                      .asInteger(),
                  resultado)
            << pessoa << codigo;
}

TEST_F(RotinasProgCompras, LinhasPreparadasSomamOMesmoItem) {
    db.insert("TEMP_ITENSOC",
              {{"CODUSUARIO", 2}, {"CODFAMILIA", 10}, {"CODIGO", "X"}, {"ORIGEM", "ITEM"}});
    db.insert("TEMP_ITENSOC",
              {{"CODUSUARIO", 1}, {"CODFAMILIA", 10}, {"CODIGO", "VELHA"}, {"ORIGEM", "ITEM"}});
    // Clears only user 1's lines: VELHA goes and user 2's X stays.
    chama("C_LIMPATABELATEMPORDEMCOMPRA", {{"XCODUSUARIO", 1}});
    const auto gera = [&](const char* codigo, double qtdade, const char* origem) {
        chama("C_GERAOC_APARTIRPROGCOMPRAS", {{"XCODEMPRESA", 1},
                                              {"XCODUSUARIO", 1},
                                              {"XCODFAMILIA", 10},
                                              {"XCODIGO", codigo},
                                              {"XDESCRICAO", "d"},
                                              {"XQTDADE", qtdade},
                                              {"XQTDADERECEBIDA", 0},
                                              {"XQTDADEFATURADA", 0},
                                              {"XPRECO", 10.5},
                                              {"XORIGEMPROGCOMPRAS", "1"},
                                              {"XIPI", 5},
                                              {"XICMS", 12},
                                              {"XORIGEM", origem},
                                              {"XPRAZOENTREGA", dt(0)},
                                              {"XCODCCPROJETOS", 0},
                                              {"XCODUSADOCCPROJETOS", ""}});
    };
    // Two CH-1 lines merge into one of 5 + 4 = 9. Project 0 is stored as null, shown here as
    // "sem".
    gera("CH-1", 5, "ITEM");
    gera("CH-1", 4, "ITEM");
    gera("AA-1", 6, "ITEM");
    EXPECT_EQ(valor("select group_concat(CODIGO || '=' || QTDADE || '/' || ORIGEMPROGCOMPRAS || "
                    "'/' || coalesce(CODCCPROJETOS, 'sem'), ' ') from (select * from TEMP_ITENSOC "
                    "where CODUSUARIO = 1 order by CODIGO)")
                  .toString(),
              "AA-1=6/1/sem CH-1=9/1/sem");
    EXPECT_EQ(db.count("TEMP_ITENSOC"), 3); // user 2's line stays
}

TEST_F(RotinasProgCompras, ConsultaDePrecosAcumulaEAvisaOQueJaEstava) {
    const auto gera = [&](double qtdade) {
        return chama("C_GERACONSPRECO_PROGCOMPRAS", {{"XCODUSUARIO", 1},
                                                     {"XQTDADE", qtdade},
                                                     {"XCODFAMILIA", 10},
                                                     {"XCODIE", "CH-1"},
                                                     {"XVALORCONFIG", "0"}})
            ->paramByName("XEXISTE")
            .asInteger();
    };
    // The first call inserts the item and reports 0. The second finds it, reports 1 and adds to
    // it, so QTDADE is 5 + 3 = 8.
    EXPECT_EQ(gera(5), 0);
    EXPECT_EQ(gera(3), 1);
    EXPECT_EQ(valor("select QTDADE from TEMP_ITENSCOTAR where CODUSUARIO = 1").toDouble(), 8);
    chama("C_APAGA_TEMP_ITENSCOTAR", {{"XCODUSUARIO", 1}});
    EXPECT_EQ(db.count("TEMP_ITENSCOTAR"), 0);
}

TEST_F(RotinasProgCompras, CoresEDicasDoUsuario) {
    auto busca = chama("C_BUSCACONFIGCORES", {{"XCODUSUARIO", 1}});
    // Before any configuration the user has no colours, so the output is null.
    EXPECT_TRUE(busca->paramByName("XFUNDOATRASADO").isNull());
    chama("C_CONFIGCORES", {{"XCODUSUARIO", 1},
                            {"XFRENTEATRASADO", 1},
                            {"XFUNDOATRASADO", 2},
                            {"XFRENTEATRASANDO", 3},
                            {"XFUNDOATRASANDO", 4}});
    // A second save for the same user overwrites the first, so the later values are read back.
    chama("C_CONFIGCORES", {{"XCODUSUARIO", 1},
                            {"XFRENTEATRASADO", 5},
                            {"XFUNDOATRASADO", 6},
                            {"XFRENTEATRASANDO", 7},
                            {"XFUNDOATRASANDO", 8}});
    busca = chama("C_BUSCACONFIGCORES", {{"XCODUSUARIO", 1}});
    EXPECT_EQ(busca->paramByName("XFRENTEATRASADO").asInteger(), 5);
    EXPECT_EQ(busca->paramByName("XFUNDOATRASANDO").asInteger(), 8);

    db.insert(
        "CONFIGDICAS",
        {{"CODUSUARIO", 1}, {"ALERTAPROGRAMACAOCOMPRAS", "Sim"}, {"PROGCOMPRASLIBERADAS", "Sim"}});
    auto dicas = chama("BUSCA_CONFIG_DICAS", {{"XCODUSUARIO", 1}});
    EXPECT_EQ(dicas->paramByName("XALERTAPROGRAMACAOCOMPRAS").asString(), "Sim");
    EXPECT_EQ(dicas->paramByName("XPROGCOMPRASLIBERADAS").asString(), "Sim");
    // A flag missing from the user's row, or a user with no row at all, reads as "Não".
    EXPECT_EQ(dicas->paramByName("XPROGCOMPRASNAOATENDIDAS").asString(), "Não");
    EXPECT_EQ(chama("BUSCA_CONFIG_DICAS", {{"XCODUSUARIO", 2}})
                  ->paramByName("XPROGCOMPRASOBSERVACAO")
                  .asString(),
              "Não");
}

TEST_F(RotinasProgCompras, ItemNaEmpresa) {
    auto ie =
        chama("CAD_ACHAIEEMPRESA", {{"XCODEMPRESA", 1}, {"XCODFAMILIA", 10}, {"XCODIE", "CH-1"}});
    EXPECT_EQ(ie->paramByName("XCODIERETORNO").asString(), "CH-1");
    EXPECT_DOUBLE_EQ(ie->paramByName("XQTDADEMINSTQ").asFloat(), 4);
    EXPECT_EQ(ie->paramByName("XTIPO").asString(), "C");
    // Company 2 has no CH-1, and the returned code is then "0".
    ie = chama("CAD_ACHAIEEMPRESA", {{"XCODEMPRESA", 2}, {"XCODFAMILIA", 10}, {"XCODIE", "CH-1"}});
    EXPECT_EQ(ie->paramByName("XCODIERETORNO").asString(), "0");
}

} // namespace
