// The wizard's lists of tables and columns from the data dictionary, the
// caller's table chosen in all of them, the descriptions, and the page
// change that carries the chosen table along.
#include "query/support/assistentefixture.h"
#include "query/wizard/listaswidget.h"

#include <QPlainTextEdit>

namespace {

// The seven table selectors, one on each of the wizard's lists. Every test below loops over all of
// them, so a table list missing here goes unchecked.
const QStringList kTabelas{"lbTabelasCampos", "lbTabelaFiltro", "cbTabelaFiltro2",
                           "lbTabelaRelEsq",  "cbTabelaRelDir", "cbTabelaClassif",
                           "cbTabelaTot"};
// The column lists. The first one, lbDisponiveisCampos, filters differently from the rest, which
// is why the first test checks it on its own and then uses kColunas.mid(1).
const QStringList kColunas{"lbDisponiveisCampos", "lbCampoFiltro", "cbCampoFiltro2",
                           "lbCampoRelEsq",       "lbCampoRelDir", "lbCamposClassif",
                           "lbCamposTot"};

} // namespace

using ListasAssistente = AssistenteFixture;

// permiteClientes is what adds CLIENTE to the offered views. Without it, as in the next test, the
// list holds only CONTATOSREALIZADOS, ITEMNOTA and NOTA.
TEST_F(ListasAssistente, EveryTableListOffersThePermittedViewsWithTheCallersTableChosen) {
    permiteClientes();
    // The caller passes "nota" in lower case, yet each list selects "NOTA", so the caller's table
    // is matched without regard to case.
    abre("nota");
    for (const QString& lista : kTabelas) {
        EXPECT_EQ(itens(lista), QStringList({"CLIENTE", "CONTATOSREALIZADOS", "ITEMNOTA", "NOTA"}))
            << lista.toStdString();
        EXPECT_EQ(selecionado(lista), "NOTA") << lista.toStdString();
    }
    // The report columns of "Colunas" compare the table in upper case and
    // keep only columns meant for reports; the others take the table as
    // written. A column the user may not see is nowhere, nor another
    // user's; of "VALOR" and "Valor" the second goes.
    EXPECT_EQ(itens("lbDisponiveisCampos"),
              QStringList({"CODCLIENTE", "DATA", "NUMNOTA", "SITUACAO", "VALOR"}));
    // These lists include OBSERVACAO but drop SITUACAO, while the report list of "Colunas" does
    // the opposite.
    for (const QString& lista : kColunas.mid(1))
        EXPECT_EQ(itens(lista),
                  QStringList({"CODCLIENTE", "DATA", "NUMNOTA", "OBSERVACAO", "VALOR"}))
            << lista.toStdString();
}

// "qNotasPendentes" is not among the offered names, so nothing is selected in any list. The column
// lists depend on the chosen table, so with no table chosen they all stay empty.
TEST_F(ListasAssistente, ACallersTableThatIsNotOfferedLeavesNothingChosenAndNoColumns) {
    abre("qNotasPendentes");
    EXPECT_EQ(itens("lbTabelasCampos"), QStringList({"CONTATOSREALIZADOS", "ITEMNOTA", "NOTA"}));
    for (const QString& lista : kTabelas)
        EXPECT_TRUE(selecionado(lista).isEmpty()) << lista.toStdString();
    for (const QString& lista : kColunas)
        EXPECT_TRUE(itens(lista).isEmpty()) << lista.toStdString();
}

TEST_F(ListasAssistente, DescriptionsOfTablesAndColumnsFallBackToTheirNames) {
    abre();
    // ITEMNOTA has no description, and its box stays empty rather than showing the table name.
    escolhe("lbTabelasCampos", "ITEMNOTA");
    EXPECT_TRUE(controle<QPlainTextEdit>("mmDescTabelaCampos")->toPlainText().isEmpty());
    escolhe("lbTabelasCampos", "NOTA");
    EXPECT_EQ(controle<QPlainTextEdit>("mmDescTabelaCampos")->toPlainText(),
              "Notas fiscais de venda");
    escolhe("lbDisponiveisCampos", "VALOR");
    EXPECT_EQ(controle<QPlainTextEdit>("mmDescCampoCampos")->toPlainText(), "Valor total da nota");
    // DATA has no description, so the box shows the table name and the column name joined with no
    // separator: NOTA + DATA gives "NOTADATA".
    escolhe("lbDisponiveisCampos", "DATA");
    EXPECT_EQ(controle<QPlainTextEdit>("mmDescCampoCampos")->toPlainText(), "NOTADATA");
    // Every page shows them the same way.
    pagina(3);
    escolhe("lbCamposClassif", "VALOR");
    EXPECT_EQ(controle<QPlainTextEdit>("mmDescCampoClassif")->toPlainText(), "Valor total da nota");
}

TEST_F(ListasAssistente, ColumnsAlreadyChosenOnAPageAreNotOfferedThereAgain) {
    abre();
    // NUMNOTA and VALOR become used columns on page 0 only.
    marca("lbDisponiveisCampos", {"NUMNOTA", "VALOR"});
    clica("btIncluirCampos");
    pagina(3);
    marca("lbCamposClassif", {"DATA"});
    clica("btClassIncluir");
    // Choosing ITEMNOTA and then NOTA again reloads the column lists. The filtering therefore
    // happens on every reload, not only when columns are inserted.
    escolhe("cbTabelaClassif", "ITEMNOTA");
    escolhe("cbTabelaClassif", "NOTA");
    pagina(0);
    escolhe("lbTabelasCampos", "ITEMNOTA");
    escolhe("lbTabelasCampos", "NOTA");
    // Page 0 drops NUMNOTA and VALOR, and the sort page drops only DATA. The group page had
    // nothing chosen, so it keeps all five columns.
    EXPECT_EQ(itens("lbDisponiveisCampos"), QStringList({"CODCLIENTE", "DATA", "SITUACAO"}));
    EXPECT_EQ(itens("lbCamposClassif"),
              QStringList({"CODCLIENTE", "NUMNOTA", "OBSERVACAO", "VALOR"}));
    EXPECT_EQ(itens("lbCamposTot"),
              QStringList({"CODCLIENTE", "DATA", "NUMNOTA", "OBSERVACAO", "VALOR"}));
}

TEST_F(ListasAssistente, ChangingPageCarriesTheTableOfColunasAlong) {
    abre();
    escolhe("lbTabelasCampos", "ITEMNOTA");
    // Moving to page 1 updates both the filter lists and the sort lists to ITEMNOTA. The join page
    // and the group page update only when they are shown, as page 4 is below.
    pagina(1);
    EXPECT_EQ(selecionado("lbTabelaFiltro"), "ITEMNOTA");
    EXPECT_EQ(itens("lbCampoFiltro"), QStringList({"DESCRICAO", "ITEM", "NUMNOTA"}));
    EXPECT_EQ(selecionado("cbTabelaClassif"), "ITEMNOTA");
    EXPECT_EQ(itens("lbCamposClassif"), QStringList({"DESCRICAO", "ITEM", "NUMNOTA"}));
    // Pages not visited keep their table.
    EXPECT_EQ(selecionado("lbTabelaRelEsq"), "NOTA");
    EXPECT_EQ(selecionado("cbTabelaTot"), "NOTA");
    pagina(4);
    EXPECT_EQ(selecionado("cbTabelaTot"), "ITEMNOTA");
    EXPECT_EQ(itens("lbCamposTot"), QStringList({"DESCRICAO", "ITEM", "NUMNOTA"}));
}

TEST_F(ListasAssistente, AFailedRefreshOnAPageChangeIsIgnoredButAFailedChoiceIsReported) {
    abre();
    escolhe("lbTabelasCampos", "ITEMNOTA");
    // Once CONFIGTABELAS is dropped, the dictionary reads behind the lists fail.
    db.exec("drop table CONFIGTABELAS");
    // The page change still carries ITEMNOTA along and shows no message, so its failure is
    // swallowed.
    pagina(1);
    EXPECT_EQ(selecionado("lbTabelaFiltro"), "ITEMNOTA");
    EXPECT_TRUE(mensagens().isEmpty());

    // An explicit choice by the user reports the same failure as two messages: a generic header,
    // then text that names the table.
    escolhe("lbTabelaFiltro", "NOTA");
    const QStringList erro = mensagens();
    // ASSERT stops the test here if fewer than two messages arrived, before erro[1] is read.
    ASSERT_EQ(erro.size(), 2);
    EXPECT_TRUE(erro[0].startsWith("O FENKWin encontrou um erro na execução do programa."));
    EXPECT_TRUE(erro[1].contains("CONFIGTABELAS", Qt::CaseInsensitive)) << erro[1].toStdString();
}

TEST(ListasWidget, NeighboursEqualIgnoringCaseKeepOnlyTheFirst) {
    QListWidget lista;
    QStringList entradas{"b", "A", "c", "a", "B", "b"};
    // The sort ignores case and is stable, so "A" (index 1) stays before "a" (index 3), and b, B,
    // b keep their input order.
    OrdenaSemCaixa(entradas);
    EXPECT_EQ(entradas, QStringList({"A", "a", "b", "B", "b", "c"})); // stable
    DefineItens(&lista, entradas);
    // Neighbours equal ignoring case collapse to the first one: A,a becomes A, and b,B,b becomes
    // b. No row is left selected.
    RemoveRepetidosVizinhos(&lista);
    EXPECT_EQ(Itens(&lista), QStringList({"A", "b", "c"}));
    EXPECT_EQ(LinhaSelecionada(&lista), -1);
}
