/*
 * Tests the order (OC) search statement that TfFENK::SQLPesquisa builds for type 8. A fixture
 * seeds people, users, lookup tables, four orders and their product and service lines, and lista()
 * runs the statement for company 1 in March 2013, ordered by order code. The tests check one row
 * per order with summed line quantities, joins that keep orders whose references are missing, the
 * open-orders menu option, the prompt for an order code when TagPesquisa is 1, and the grid
 * options set with each search. A last test runs the statement over demo data and lays out the
 * grid from the saved "OrdemCompra" layout.
 */
#include "db/param.h"
#include "db/query.h"
#include "erpdb/demo.h"
#include "principal.h"
#include "services/uOpcoesPesquisaOC.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>

using kovrel::testing::date;
using kovrel::ui::TDBGrid3D;

namespace {

// Lookup rows exist for both companies' accounts and projects, so a join on company finds a match
// either way.
class PesquisaOC : public PrincipalERP {
protected:
    PesquisaOC() {
        db.rows("PESSOA", {"CODPESSOA", "FANTASIA"},
                {{501, "Aços Paulista"}, {601, "Transportes Rodonorte"}});
        db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}, {2, "MARIA"}});
        db.insert("CONDPGTO", {{"CODCONDPGTO", 1}, {"DESCRICAO", "À vista"}});
        db.insert("MOEDAS", {{"CODMOEDA", 1}, {"DESCRICAO", "Real"}, {"SIMBOLO", "R$"}});
        db.insert("STATUSOC", {{"CODSTATUS", 2}, {"DESCRICAO", "Aguardando entrega"}});
        db.rows("CCCONTAS", {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL"},
                {{1, 212, "Aluguel", "2.01.002", 3}, {2, 212, "Aluguel", "2.01.002", 3}});
        db.rows("CCPROJETOS", {"CODEMPRESA", "CODCCPROJETOS", "DESCRICAO", "CODUSADO"},
                {{1, 10, "Estampagem", "P.010"}, {2, 10, "Estampagem", "P.010"}});
        const QStringList oc = {"CODEMPRESA",
                                "CODOC",
                                "DATA",
                                "CODFORNECEDOR",
                                "CODTRANSPORTADORA",
                                "CODUSUARIOSOLICITANTE",
                                "CODUSUARIOCOMPRADOR",
                                "CODCONDPGTO",
                                "CODCCCONTAS",
                                "CODCCPROJETOS",
                                "CODMOEDA",
                                "CODSTATUS",
                                "TOTAL"};
        // Only orders 10 and 11 belong to company 1 and fall in March. Order 12 belongs to company
        // 2 and order 13 is dated May, so lista() returns at most these two.
        db.rows("OC", oc,
                {{1, 10, date("2013-03-05"), 501, 601, 2, 1, 1, 212, 10, 1, 2, 500.0},
                 // No carrier, users, payment condition or status: still listed.
                 {1, 11, date("2013-03-06"), 501, {}, {}, {}, {}, 212, 10, 1, {}, 90.0},
                 {2, 12, date("2013-03-06"), 501, {}, {}, {}, {}, 212, 10, 1, {}, 1.0},
                 {1, 13, date("2013-05-01"), 501, {}, {}, {}, {}, 212, 10, 1, {}, 1.0}});
        const QStringList itens = {"CODEMPRESA", "CODOC",          "CODFAMILIA",     "CODIE",
                                   "QTDADE",     "QTDADERECEBIDA", "QTDADEFATURADA", "STATUS"};
        db.rows("ITENSOC", itens,
                {{1, 10, 1, "A1", 10, 4, 3, "A"},
                 {1, 10, 1, "A2", 5, 5, 5, "F"},
                 {1, 11, 1, "B1", 3, 3, 3, "F"},
                 {2, 12, 1, "C1", 1, 0, 0, "A"},
                 {1, 13, 1, "D1", 1, 0, 0, "A"}});
        // The only service line belongs to order 10 and is open ('A'), so it enters both the plain
        // sums and the open-only sums.
        db.rows("ITENSOCSERVICO",
                {"CODEMPRESA", "CODOC", "CODETAPA", "QTDADE", "QTDADERECEBIDA", "QTDADEFATURADA",
                 "STATUS"},
                {{1, 10, 7, 2, 0, 0, "A"}});
    }
    // Clears the global that one test points at a local options form, so no later test sees a
    // destroyed object.
    ~PesquisaOC() override { fOpcoesPesquisaOC = nullptr; }

    // Runs the statement of type 8 for company 1 in March 2013.
    kovrel::db::Query& lista() {
        QString sql;
        kovrel::db::Params valores;
        // SQLPesquisa writes the statement into sql and the values it needs into valores. These
        // are assigned first, and the three filter parameters are set after them, so the later
        // settings win for those names.
        principal.SQLPesquisa(sql, 8, &valores);
        // The ORDER BY makes first() and next() visit order 10 and then order 11.
        q.setSql(sql + QStringLiteral(" ORDER BY OC.CodOC"));
        q.params().assignValues(valores);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        q.paramByName(QStringLiteral("xLimInf")).setAsDate(QDate(2013, 3, 1));
        q.paramByName(QStringLiteral("xLimSup")).setAsDate(QDate(2013, 3, 31));
        q.open();
        return q;
    }
    // Reads a field of q's current row.
    QVariant campo(const char* nome) { return q.fieldByName(QLatin1String(nome))->value(); }

    kovrel::db::Query q{&db.connection()};
};

// Order 10's quantities are 10 + 5 from its product lines plus 2 from its service line, giving 17.
// Received is 4 + 5 + 0 = 9 and invoiced is 3 + 5 + 0 = 8. Orders 12 and 13 fall outside the
// filter.
TEST_F(PesquisaOC, OneRowPerOrderWithTheSumsOfItsLines) {
    lista();

    ASSERT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(campo("CODOC").toInt(), 10);
    EXPECT_DOUBLE_EQ(campo("QTDADE").toDouble(), 17.0);
    EXPECT_DOUBLE_EQ(campo("QTDADERECEBIDA").toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(campo("QTDADEFATURADA").toDouble(), 8.0);
    EXPECT_EQ(campo("FORNECEDOR").toString(), QStringLiteral("Aços Paulista"));
    EXPECT_EQ(campo("TRANSPORTADORA").toString(), QStringLiteral("Transportes Rodonorte"));
    EXPECT_EQ(campo("SOLICITANTE").toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(campo("COMPRADOR").toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(campo("CONDPGTO").toString(), QStringLiteral("À vista"));
    EXPECT_EQ(campo("STATUS").toString(), QStringLiteral("Aguardando entrega"));
    EXPECT_EQ(campo("SIMBOLO").toString(), QStringLiteral("R$"));
    EXPECT_EQ(campo("CCPROJETOS").toString(), QStringLiteral("P.010"));
    // PRAZOREAL must come back typed as a date-time field.
    EXPECT_EQ(q.fieldByName(QStringLiteral("PRAZOREAL"))->dataType(),
              kovrel::db::FieldType::DateTime);
    q.next();
    EXPECT_EQ(campo("CODOC").toInt(), 11);
    EXPECT_DOUBLE_EQ(campo("QTDADE").toDouble(), 3.0);
    // Order 11 has no carrier and no status, yet it is listed, with those fields null.
    EXPECT_TRUE(campo("TRANSPORTADORA").isNull());
    EXPECT_TRUE(campo("STATUS").isNull());
}

// An order without an account, and an apportioned one (its project is
// the apportionment's marker, no centre), are listed like any other.
TEST_F(PesquisaOC, OrdersWithoutACentreAreListed) {
    // Order 10 loses its account, and order 11 gets a project code with no CCPROJETOS row. Both
    // must still be listed, with the missing code null.
    db.exec("update OC set CODCCCONTAS = null where CODOC = 10;"
            "update OC set CODCCPROJETOS = 999999 where CODOC = 11");
    lista();

    ASSERT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(campo("CODOC").toInt(), 10);
    EXPECT_TRUE(campo("CCCONTAS").isNull());
    EXPECT_EQ(campo("CCPROJETOS").toString(), QStringLiteral("P.010"));
    q.next();
    EXPECT_EQ(campo("CODOC").toInt(), 11);
    EXPECT_EQ(campo("CCCONTAS").toString(), QStringLiteral("2.01.002"));
    EXPECT_TRUE(campo("CCPROJETOS").isNull());
}

// With the option on, only lines with status 'A' count. Order 10 keeps A1 (10 ordered, 4 received)
// and its service line (2 ordered, 0 received), giving 12 and 4. Order 11 has only a closed line,
// so it is dropped.
TEST_F(PesquisaOC, OpenOrdersOnlySumsOpenLinesAndDropsClosedOrders) {
    principal.mnuSomenteOCsAbertas->setChecked(true);
    lista();

    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(campo("CODOC").toInt(), 10);
    EXPECT_DOUBLE_EQ(campo("QTDADE").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(campo("QTDADERECEBIDA").toDouble(), 4.0);
}

// The first two answers are refused with one error box each, and the third is accepted. The result
// holds only order 11 with two fields, and the grid selects whole rows.
TEST_F(PesquisaOC, AsksTheOrderCodeUntilItIsANumberAndBindsIt) {
    kovrel::ui::ScriptedDialogs caixas;
    // Refused because it holds characters other than digits, like "onze" below.
    caixas.answerInput(QStringLiteral("11 or 1 = 1"));
    caixas.answerInput(QStringLiteral("onze"));
    caixas.answerInput(QStringLiteral("11"));
    // With TagPesquisa 1, SQLPesquisa asks for an order code before building the statement.
    principal.TagPesquisa = 1;

    lista();

    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(campo("CODOC").toInt(), 11);
    EXPECT_EQ(q.fieldCount(), 2);
    QStringList perguntas, avisos;
    // Each recorded dialog is either an input prompt or a message box, and every message box must
    // be an error titled "Erro".
    for (const auto& s : caixas.shown()) {
        if (s.kind == kovrel::ui::ScriptedDialogs::Shown::Input) {
            perguntas << s.text;
        } else {
            avisos << s.text;
            EXPECT_EQ(s.caption, QStringLiteral("Erro"));
            EXPECT_EQ(s.type, kovrel::ui::MsgDlgType::Error);
        }
    }
    EXPECT_EQ(perguntas.size(), 3);
    EXPECT_EQ(perguntas.last(), QStringLiteral("Digite o código da OC:"));
    EXPECT_EQ(avisos, QStringList(2, QStringLiteral("Este campo deve conter apenas dígitos.")));
    EXPECT_TRUE(principal.dbgPesquisa->hasOption(TDBGrid3D::RowSelect));
}

// Cancelling the prompt falls back to the full March list (two orders) with no further dialog.
// With the colour option checked, the grid gets a cell paint hook and an indicator but no row
// selection.
TEST_F(PesquisaOC, ACancelledCodeGivesTheWholeListColouredByTheOption) {
    kovrel::ui::ScriptedDialogs caixas;
    caixas.cancelInput();
    TfOpcoesPesquisaOC opcoes;
    opcoes.cbCoresOC->setChecked(true);
    // SQLPesquisa reads the options form through this global. The fixture's destructor clears it,
    // because opcoes dies with the test.
    fOpcoesPesquisaOC = &opcoes;
    principal.TagPesquisa = 1;

    lista();

    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(caixas.shown().size(), 1);
    TDBGrid3D& grade = *principal.dbgPesquisa;
    EXPECT_TRUE(grade.cellPaintHook());
    EXPECT_TRUE(grade.hasOption(TDBGrid3D::Indicator));
    EXPECT_FALSE(grade.hasOption(TDBGrid3D::RowSelect));

    // On a second run with the option off and TagPesquisa 0, the hook is removed and row selection
    // returns. The grid setup is therefore redone on each search, not only added to.
    opcoes.cbCoresOC->setChecked(false);
    // The query is closed before lista() reassigns its statement and opens it again.
    q.close();
    principal.TagPesquisa = 0;
    lista();
    EXPECT_FALSE(grade.cellPaintHook());
    EXPECT_TRUE(grade.hasOption(TDBGrid3D::RowSelect));
    EXPECT_TRUE(grade.hasOption(TDBGrid3D::AlwaysShowSelection));
}

// The demo database's orders and every user's layout of their list.
TEST(PesquisaOCDemo, TheDemoLayoutShowsColumnsOfTheList) {
    // Builds its own state instead of using the fixture. It sets UsuarioLogado by hand and clears
    // it, and frees the data modules, at the end.
    kovrel::testing::FixtureDb db;
    kovrel::erpdb::loadDemoData(db.connection(), QDate(2014, 1, 20)); // the orders of 2013
    CriaModulosDados(&db.connection());
    TfFENK principal;
    TUsuario usuario{};
    usuario.CodUsuario = 2;
    UsuarioLogado = &usuario;

    QString sql;
    // No values list is passed here; the three parameters are set by name below.
    principal.SQLPesquisa(sql, 8);
    kovrel::db::Query q(&db.connection());
    q.setSql(sql);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    q.paramByName(QStringLiteral("xLimInf")).setAsDate(QDate(2013, 1, 1));
    q.paramByName(QStringLiteral("xLimSup")).setAsDate(QDate(2013, 12, 31));
    q.open();
    // Every order of the year that has a line.
    EXPECT_EQ(q.recordCount(),
              db.scalar("select count(*) from OC where CODEMPRESA = 1 and DATA like '2013%' and "
                        "exists (select 1 from ITENSORDEMCOMPRA2 i where i.CODEMPRESA = "
                        "OC.CODEMPRESA and i.CODOC = OC.CODOC)")
                  .toInt());
    // Keeps an empty demo from passing the count check above: at least 11 orders must match.
    EXPECT_GE(q.recordCount(), 11);
    // The editor saves no order without an account: the demo has none.
    EXPECT_EQ(db.count("OC", "CODCCCONTAS is null"), 0);
    principal.dbgPesquisa->setDataset(&q);
    // The "OrdemCompra" layout must give 11 columns, each bound to a field that the query returns.
    principal.ConfiguraGrid(*principal.dbgPesquisa, QStringLiteral("OrdemCompra"));

    ASSERT_EQ(principal.dbgPesquisa->columnCount(), 11);
    for (const auto& c : principal.dbgPesquisa->columns())
        EXPECT_NE(q.findField(c.fieldName), nullptr) << c.fieldName.toStdString();

    // The global is cleared before the local usuario it points at goes out of scope.
    UsuarioLogado = nullptr;
    LiberaModulosDados();
}

} // namespace
