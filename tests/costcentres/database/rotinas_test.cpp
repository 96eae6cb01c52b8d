// The cost-centre routines of the ERP database on small trees.
#include "db/common/errors.h"
#include "db/storedproc.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using kovrel::testing::FixtureDb;

namespace {

// Company 1: accounts 0 > 10 (Receitas) > 10.1 (Vendas) > 10.1.1, and
// 20 (Despesas); projects 0 > 1 (Produção) > 1.1, 1.2.
class Rotinas : public ::testing::Test {
protected:
    // The accounting mask '##.##.###' is stored first. The accounts tests accept codes in masked
    // form such as "10.01"; projects are only looked up by their stored form.
    Rotinas() {
        // The last column of each link is ULTCODGERADO. The project descriptions carry '%', '_'
        // and a quote, so the search tests can show that these are matched as plain characters.
        db.exec("insert into T1005_PARAMETRIZACAO_CONTABIL values (1, '##.##.###');"
                "insert into CCCONTAS (CODEMPRESA, CODCCCONTAS, DESCRICAO, CODUSADO, NIVEL, "
                "ANALITICA) values (1, 0, 'Centro Custos Contas', 'CCContas', 0, 'N'),"
                "(1, 100, 'Receitas', '1', 1, 'N'), (1, 110, 'Vendas', '1.01', 2, 'N'),"
                "(1, 111, 'Vendas à vista', '1.01.001', 3, 'S'), (1, 200, 'Despesas', '2', 1, 'S');"
                "insert into FILHOCCCONTAS values (1, 0, 100, '10', 10), (1, 100, 110, '10.1', 1),"
                "(1, 110, 111, '10.1.1', 1), (1, 0, 200, '20', 20);"
                "insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO, NIVEL, "
                "ANALITICA) values (1, 0, 'Centro Custos Projetos', 'CCProjetos', 0, 'N'),"
                "(1, 1, 'Produção', 'P.1', 1, 'N'), (1, 10, 'Linha 100% nova', 'P.010', 2, 'S'),"
                "(1, 11, 'Linha_2 d''Ávila', 'P.011', 2, 'S');"
                "insert into FILHOCCPROJETOS values (1, 0, 1, '1', 1), (1, 1, 10, '1.1', 1),"
                "(1, 1, 11, '1.2', 2);");
    }

    // Runs `nome` with the inputs; the procedure is kept for its outputs.
    kovrel::db::StoredProc&
    chama(const QString& nome, std::initializer_list<std::pair<const char*, QVariant>> entradas) {
        // Each call replaces the previous procedure, so saida() always reads the outputs of the
        // latest call.
        sp = std::make_unique<kovrel::db::StoredProc>(&db.connection(), nome);
        for (const auto& [n, v] : entradas)
            sp->paramByName(QString::fromLatin1(n)).setValue(v);
        sp->execProc();
        return *sp;
    }
    // Only valid after chama(); before the first call sp is null.
    QVariant saida(const char* nome) { return sp->paramByName(QString::fromLatin1(nome)).value(); }

    FixtureDb db;
    std::unique_ptr<kovrel::db::StoredProc> sp;
};

// Accounts are found by the stored tree code or by its masked form: "10.1" and "10.01" both give
// 110. The root "0" gives 0 with "CCContas". Projects are found only by the stored form. An
// unmatched code leaves both outputs null.
TEST_F(Rotinas, AchaCodigoByStoredOrShownTreeCode) {
    struct {
        const char* tipo;
        const char* arvore;
        QVariant codigo, usado;
    } const cases[] = {
        {"CONTAS", "10.1", "110", "1.01"},
        {"CONTAS", "10.01", "110", "1.01"},
        {"CONTAS", "10.01.001", "111", "1.01.001"},
        {"CONTAS", "0", "0", "CCContas"},
        {"PROJETOS", "1.2", "11", "P.011"},
        {"PROJETOS", "1.02", {}, {}},
        {"CONTAS", "10.9", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.arvore);
        chama("CAD_ACHACODIGOCENTROCUSTOS",
              {{"XCODEMPRESA", 1}, {"XCODARVORE", c.arvore}, {"XCENTROCUSTO", c.tipo}});
        EXPECT_EQ(saida("XCODCCCONTAS"), c.codigo);
        EXPECT_EQ(saida("XCODUSADO"), c.usado);
    }
}

// The routine returns the stored description, status and inactive flag unchanged; here they were
// set on 1.2 just before. A tree code with no centre answers -1.
TEST_F(Rotinas, AchaCCustosCodArvore) {
    db.exec("update CCPROJETOS set STATUSCCPROJ = 'E', INATIVO = 'Sim' where CODCCPROJETOS = 11");
    chama("CAD_ACHACCUSTOSCODARVORE",
          {{"XCODEMPRESA", 1}, {"XCODARVORE", "1.2"}, {"XTIPO", "PROJETOS"}});
    EXPECT_EQ(saida("XRESULTADO"), 1);
    EXPECT_EQ(saida("XDESCRICAO"), "Linha_2 d'Ávila");
    EXPECT_EQ(saida("XCODUSADO"), "P.011");
    EXPECT_EQ(saida("XSTATUSCCPROJ"), "E");
    EXPECT_EQ(saida("XINATIVO"), "Sim");
    chama("CAD_ACHACCUSTOSCODARVORE",
          {{"XCODEMPRESA", 1}, {"XCODARVORE", "1.3"}, {"XTIPO", "PROJETOS"}});
    EXPECT_EQ(saida("XRESULTADO"), -1);
}

// The next code is one past the highest number already used under the parent. Under the account
// root the children are 10 and 20, so the result is 21; under the projects' 1, with 1.1 and 1.2,
// it is 1.3. Under a leaf such as 10.1.1, numbering starts at 1. A parent that does not exist
// gives null.
TEST_F(Rotinas, GeraCodArvoreTakesTheNextNumberUnderTheParent) {
    struct {
        const char* rotina;
        const char* parametro;
        const char* pai;
        QVariant proximo;
    } const cases[] = {
        {"CAD_GERACODARVORECCCONTAS", "XCODARVORECCCONTASPAI", "10.1", "10.1.2"},
        {"CAD_GERACODARVORECCCONTAS", "XCODARVORECCCONTASPAI", "10.1.1", "10.1.1.1"},
        {"CAD_GERACODARVORECCCONTAS", "XCODARVORECCCONTASPAI", "0", "21"},
        {"CAD_GERACODARVORECCCONTAS", "XCODARVORECCCONTASPAI", "30", {}},
        {"CAD_GERACODARVORECCPROJETOS", "XCODARVORECCPROJETOSPAI", "1", "1.3"},
        {"CAD_GERACODARVORECCPROJETOS", "XCODARVORECCPROJETOSPAI", "0", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pai);
        chama(c.rotina, {{"XCODEMPRESA", 1}, {c.parametro, c.pai}});
        EXPECT_EQ(saida("XCODARVORE"), c.proximo);
    }
}

// The routine raises a database error for a tree code that is not directly under the given parent
// or is already taken. On success XRESULTADO holds the number the new centre received, not the
// XCODIGO passed in.
TEST_F(Rotinas, InclusionChecksItsTreeCode) {
    auto inclui = [&](const char* pai, const char* arvore, int numero,
                      const char* usado = "P.NOVA") {
        chama("CAD_INCLUICENTROCUSTOS", {{"XCODUSUARIO", 7},
                                         {"XCENTROCUSTOS", "PROJETOS"},
                                         {"XCODEMPRESA", 1},
                                         {"XCODARVOREPAI", pai},
                                         {"XDESCRICAO", "Nova"},
                                         {"XCODUSADO", usado},
                                         {"XCODARVORE", arvore},
                                         {"XCODIGO", numero},
                                         {"XINATIVO", "Não"}});
        return saida("XRESULTADO").toInt();
    };
    EXPECT_THROW(inclui("1", "2.3", 3), kovrel::db::DatabaseError); // not under its parent
    EXPECT_THROW(inclui("1", "1.2", 2), kovrel::db::DatabaseError); // taken
    // The two refused inclusions left no row behind.
    EXPECT_EQ(db.count("CCPROJETOS"), 4);
    // Under the leaf 1.1 (centre 10), the new centre gets 12, one past the highest project number,
    // 11.
    EXPECT_EQ(inclui("1.1", "1.1.1", 1), 12);
    // The parent is synthetic now; the new centre analytic, a level below.
    EXPECT_EQ(db.select("select CODCCPROJETOS, ANALITICA, NIVEL, STATUSCCPROJ from CCPROJETOS "
                        "where CODCCPROJETOS in (10, 12) order by 1"),
              QList<QVariantList>({{10, "N", 2, "A"}, {12, "S", 3, "A"}}));
    // A centre directly under the root gets level 1 and the next free number, 13.
    EXPECT_EQ(inclui("0", "7", 7, "P.7"), 13); // under the root
    EXPECT_EQ(db.scalar("select NIVEL from CCPROJETOS where CODCCPROJETOS = 13"), 1);
}

// This connection locks the record of "10" before changing it, and keeps the lock across both
// changes.
TEST_F(Rotinas, InactivityAndDeletionReachTheWholeSubTree) {
    chama("CAD_LOCKCCCONTAS", {{"XCODEMPRESA", 1}, {"XCODIGO", "10"}});
    ASSERT_EQ(saida("XRESULTADO"), 1);
    auto altera = [&](const char* arvore, const char* inativo) {
        chama("CAD_ALTERACENTROCUSTOS", {{"XCODUSUARIO", 7},
                                         {"XCENTROCUSTOS", "CONTAS"},
                                         {"XCODEMPRESA", 1},
                                         {"XCODARVORE", arvore},
                                         {"XDESCRICAO", "Receitas"},
                                         {"XCODUSADO", "1"},
                                         {"XINATIVO", inativo}});
        // Returns the whole table, so the effect on every centre is visible, including those that
        // must not change.
        return db.select("select CODCCCONTAS, INATIVO from CCCONTAS order by 1");
    };
    // Setting "Sim" on 10 marks 100 and its descendants 110 and 111, but neither the root nor the
    // sibling 200. Setting "Não" clears exactly the same set.
    EXPECT_EQ(
        altera("10", "Sim"),
        QList<QVariantList>({{0, "Não"}, {100, "Sim"}, {110, "Sim"}, {111, "Sim"}, {200, "Não"}}));
    EXPECT_EQ(
        altera("10", "Não"),
        QList<QVariantList>({{0, "Não"}, {100, "Não"}, {110, "Não"}, {111, "Não"}, {200, "Não"}}));

    // After releasing its own lock, a lock held by another session on centre 111 is planted. The
    // deletion below then removes that lock along with the centre.
    chama("CAD_UNLOCKCCCONTAS", {{"XCODEMPRESA", 1}, {"XCODIGO", "10"}});
    db.exec("insert into BLOQUEIO values ('CCCONTAS', '1:111', 'outra', 3, '2013-03-01 00:00:00')");
    chama("CAD_EXCLUICENTROCUSTOS", {{"XCODUSUARIO", 7},
                                     {"XCENTROCUSTOS", "CONTAS"},
                                     {"XCODEMPRESA", 1},
                                     {"XCODARVORE", "10.1"}});
    // Deleting 10.1 removes centres 110 and 111 with their links, leaving two links. Centre 100,
    // now without children, becomes analytic.
    EXPECT_EQ(saida("XRESULTADO"), 1);
    EXPECT_EQ(db.select("select CODCCCONTAS, ANALITICA from CCCONTAS order by 1"),
              QList<QVariantList>({{0, "N"}, {100, "S"}, {200, "S"}}));
    EXPECT_EQ(db.count("FILHOCCCONTAS"), 2);
    EXPECT_EQ(db.count("BLOQUEIO"), 0);

    // The root stays.
    chama(
        "CAD_EXCLUICENTROCUSTOS",
        {{"XCODUSUARIO", 7}, {"XCENTROCUSTOS", "CONTAS"}, {"XCODEMPRESA", 1}, {"XCODARVORE", "0"}});
    // The root is never deleted; the routine answers -1.
    EXPECT_EQ(saida("XRESULTADO"), -1);
}

// A purchase order on project 11, a grandchild of 1, is enough to refuse deleting 1. No centre is
// removed.
TEST_F(Rotinas, PurchaseOrdersKeepAProjectFromGoing) {
    db.exec("insert into OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR, CODCCPROJETOS) values "
            "(1, 5, '2013-03-01 00:00:00', 1, 11)");
    chama("CAD_EXCLUICENTROCUSTOS", {{"XCODUSUARIO", 7},
                                     {"XCENTROCUSTOS", "PROJETOS"},
                                     {"XCODEMPRESA", 1},
                                     {"XCODARVORE", "1"}});
    EXPECT_EQ(saida("XRESULTADO"), -1);
    EXPECT_EQ(db.count("CCPROJETOS"), 4);
}

// Any table that names the centre keeps it (and a centre above it); a
// row of another company does not.
TEST_F(Rotinas, EveryTableThatRefersToACentreKeepsIt) {
    // Each row names a centre inside the sub-tree being deleted, either the centre itself or a
    // descendant, and must make the deletion answer -1.
    struct {
        const char* tipo;
        const char* arvore;
        const char* linha;
    } const cases[] = {
        {"PROJETOS", "1.2",
         "insert into RATEIO_DOCUMENTO (CODEMPRESA, CODRATEIO, CODSEQ, TIPO_DOC, DOC, "
         "CODCCPROJETOS, PERCENTUAL) values (1, 5, 1, 'OC', 1201, 11, 60)"},
        {"PROJETOS", "1.2",
         "insert into TEMP_RATEIO_DOCUMENTO (CODEMPRESA, CODUSUARIO, CODSEQ, CODRATEIO, "
         "CODCCPROJETOS, TIPO_DOC, PERCENTUAL) values (1, 9, 1, 5, 11, 'OC', 40)"},
        {"PROJETOS", "1",
         "insert into ITENSOC (CODEMPRESA, CODOC, CODFAMILIA, CODIE, CODCCPROJETOS, QTDADE) "
         "values (1, 5, 10, 'CH-1', 11, 3)"},
        {"PROJETOS", "1.2",
         "insert into ITENSOCSERVICO (CODEMPRESA, CODOC, CODETAPA, CODCCPROJETOS, QTDADE) "
         "values (1, 5, 2, 11, 1)"},
        {"PROJETOS", "1.2",
         "insert into LANCAMENTOPROJETO (CODLANCAMENTO, CODEMPRESA, CODCCPROJETOS, DATAHORA, "
         "VALOR) values (1, 1, 11, '2013-03-01 00:00:00', 10)"},
        {"PROJETOS", "1.2",
         "insert into ORDEM (CODEMPRESA, CODORDEM, TIPO, DATA, CODCCPROJETOS) values "
         "(1, 700, 'OF', '2013-03-01 00:00:00', 11)"},
        {"CONTAS", "10",
         "insert into OC (CODEMPRESA, CODOC, DATA, CODFORNECEDOR, CODCCCONTAS) values "
         "(1, 5, '2013-03-01 00:00:00', 1, 111)"},
        {"CONTAS", "20",
         "insert into LANCAMENTOREALIZADO (CODLANCAMENTO, CODEMPRESA, CODCCCONTAS, DATAHORA, "
         "VALOR) values (1, 1, 200, '2013-03-01 00:00:00', 10)"},
    };
    const auto exclui = [&](const char* tipo, const char* arvore) {
        chama("CAD_EXCLUICENTROCUSTOS", {{"XCODUSUARIO", 7},
                                         {"XCENTROCUSTOS", tipo},
                                         {"XCODEMPRESA", 1},
                                         {"XCODARVORE", arvore}});
        return saida("XRESULTADO");
    };
    for (const auto& c : cases) {
        db.exec(c.linha);
        // The table name is the insert's third word, for example RATEIO_DOCUMENTO. The row is
        // deleted after each case, so every table is tested on its own.
        const QString tabela = QString::fromLatin1(c.linha).section(u' ', 2, 2);
        EXPECT_EQ(exclui(c.tipo, c.arvore), -1) << tabela.toStdString();
        db.exec("delete from " + tabela);
    }
    // None of the refused deletions removed any centre of either tree.
    EXPECT_EQ(db.count("CCPROJETOS"), 4);
    EXPECT_EQ(db.count("CCCONTAS"), 5);
    // The same apportionment row under company 2 does not keep company 1's centre 11, so the
    // deletion now succeeds.
    db.exec("insert into RATEIO_DOCUMENTO (CODEMPRESA, CODRATEIO, CODSEQ, TIPO_DOC, DOC, "
            "CODCCPROJETOS, PERCENTUAL) values (2, 5, 1, 'OC', 1201, 11, 60)");
    EXPECT_EQ(exclui("PROJETOS", "1.2"), 1);
}

TEST_F(Rotinas, AchaPorCodigoUsado) {
    db.exec("insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO) values "
            "(1, 20, 'Outra com o mesmo código', 'p.011');"
            "insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, CODUSADO, INATIVO) "
            "values (1, 21, 'Inativa', 'P.099', 'Sim')");
    struct {
        const char* usado;
        int codigo, resultado, selecionavel;
    } const cases[] = {
        {"P.010", 10, 0, 1},      {" p.010 ", 10, 0, 1}, {"P.011", 11, 1, 1}, {"P.1", 1, 0, -1},
        {"CCProjetos", 0, 0, -1}, {"P.099", -1, 0, 0},   {"P.404", -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usado);
        chama("V_ACHA_CCPROJETO", {{"XCODEMPRESA", 1}, {"XCODUSADO", c.usado}});
        EXPECT_EQ(saida("XCODCCPROJETOS"), c.codigo);
        EXPECT_EQ(saida("XRESULTADO"), c.resultado);
        EXPECT_EQ(saida("XSELECIONAVEL"), c.selecionavel);
    }
    // The accounts version finds centre 111 by its shown code.
    chama("V_ACHA_CCCONTA", {{"XCODEMPRESA", 1}, {"XCODUSADO", "1.01.001"}});
    EXPECT_EQ(saida("XCODCCCONTAS"), 111);
}

// Bookings of 1.1 move only to an existing analytic centre other than 1.1's own. The synthetic 1,
// the root 0, centre 10 itself, the unknown tree code 1.9 and the unknown centre 99 all answer -1.
// Moving to 11 answers 2, the number of bookings that were on 10.
TEST_F(Rotinas, TrocaMovesTheBookingsToAnAnalyticCentre) {
    db.exec("insert into LANCAMENTOPROJETO values (1, 1, 10, '2013-03-01 00:00:00', 5, 'a'),"
            "(2, 1, 10, '2013-03-02 00:00:00', 6, 'b'), (3, 1, 11, '2013-03-03 00:00:00', 7, 'c')");
    struct {
        const char* arvore;
        int novo;
        int resultado;
    } const cases[] = {
        {"1.1", 1, -1}, // synthetic
        {"1.1", 0, -1}, // the root: nothing chosen
        {"1.1", 10, -1}, {"1.9", 11, -1}, {"1.1", 99, -1}, {"1.1", 11, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arvore) + " > " + std::to_string(c.novo));
        chama("F_TROCA_CCPROJETOS",
              {{"XCODARVORE", c.arvore}, {"XCODCCPROJETOSNOVO", c.novo}, {"XCODEMPRESA", 1}});
        EXPECT_EQ(saida("XRESULTADO"), c.resultado);
    }
    // All three bookings, the two moved and the one already there, are now on centre 11.
    EXPECT_EQ(db.count("LANCAMENTOPROJETO", "CODCCPROJETOS = 11"), 3);

    // The accounts version moves the single booking of 10.1.1 to the analytic centre 200 and
    // answers 1.
    db.exec("insert into LANCAMENTOREALIZADO values (1, 1, 111, '2013-03-01 00:00:00', 5, 'x')");
    chama("F_TROCA_CCCONTAS",
          {{"XCODARVORE", "10.1.1"}, {"XCODCCCONTASNOVO", 200}, {"XCODEMPRESA", 1}});
    EXPECT_EQ(saida("XRESULTADO"), 1);
    EXPECT_EQ(db.scalar("select CODCCCONTAS from LANCAMENTOREALIZADO"), 200);
}

// The node is named as tree code, description and shown code, for example "10.01 - Vendas/1.01".
// Account tree codes appear masked; project codes do not. Search text is matched as written, so
// '%', '_' and quotes count as plain characters: "a_x" and "Linha%nova" find nothing, and "'"
// finds the description holding a quote.
TEST_F(Rotinas, TextSearchTakesTheTextLiterally) {
    struct {
        int tipo, ordenacao;
        const char* texto;
        QVariant nodo;
        int resultado;
    } const cases[] = {
        {0, 0, "1.01", "10.01 - Vendas/1.01", 0},
        {0, 0, "10.1.1", "10.01.001 - Vendas à vista/1.01.001", 0},
        {0, 0, "10.01", "10.01 - Vendas/1.01", 0},
        {0, 1, "VENDAS", "10.01 - Vendas/1.01", 1}, // two match: the first registered
        {0, 0, "CCContas", {}, 0},                  // never the root
        {1, 0, "p.010", "1.1 - Linha 100% nova/P.010", 0},
        {1, 1, "100%", "1.1 - Linha 100% nova/P.010", 0},
        {1, 1, "0% n", "1.1 - Linha 100% nova/P.010", 0},
        {1, 1, "%", "1.1 - Linha 100% nova/P.010", 0},
        {1, 1, "_2", "1.2 - Linha_2 d'Ávila/P.011", 0},
        {1, 1, "d'ávila", "1.2 - Linha_2 d'Ávila/P.011", 0},
        {1, 1, "a_x", {}, 0},
        {1, 1, "Linha%nova", {}, 0},
        {1, 1, "'", "1.2 - Linha_2 d'Ávila/P.011", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        chama("CAD_PESQUISA_CENTROCUSTOS", {{"XTIPO", c.tipo},
                                            {"XORDENACAO", c.ordenacao},
                                            {"XPESQUISA", c.texto},
                                            {"XCODEMPRESA", 1}});
        EXPECT_EQ(saida("XCENTROCUSTOS"), c.nodo);
        EXPECT_EQ(saida("XRESULTADO"), c.resultado);
    }
    // The advanced search looks a centre up by its number. It returns the same node text, and null
    // for the root.
    chama("CAD_PESQUISA_CC_AVANCADO", {{"XTIPO", 1}, {"XCODCENTROCUSTOS", 11}, {"XCODEMPRESA", 1}});
    EXPECT_EQ(saida("XCENTROCUSTOS"), "1.2 - Linha_2 d'Ávila/P.011");
    chama("CAD_PESQUISA_CC_AVANCADO", {{"XTIPO", 0}, {"XCODCENTROCUSTOS", 0}, {"XCODEMPRESA", 1}});
    EXPECT_EQ(saida("XCENTROCUSTOS"), QVariant());
}

} // namespace
