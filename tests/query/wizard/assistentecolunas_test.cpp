// The wizard's "Colunas" page: including columns with their dictionary
// titles, computed columns, removing, moving and retitling.
#include "query/model/listas.h"
#include "query/support/assistentefixture.h"

#include <QLineEdit>
#include <QTest>

using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

using ColunasAssistente = AssistenteFixture;

// Marked columns are included in the order of the available list, not in the order they were
// marked: CODCLIENTE comes before VALOR.
TEST_F(ColunasAssistente, IncludedColumnsTakeTheirDictionaryTitlesWithoutBlanks) {
    abre();
    marca("lbDisponiveisCampos", {"VALOR", "CODCLIENTE"});
    clica("btIncluirCampos");
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList({"NOTA.CODCLIENTE", "NOTA.VALOR"}));
    // No title of the user's: the column's name.
    EXPECT_EQ(itens("lbTituloCampo"), QStringList({"CODCLIENTE", "ValorTotal"}));
    // Included columns leave the available list.
    EXPECT_EQ(itens("lbDisponiveisCampos"), QStringList({"DATA", "NUMNOTA", "SITUACAO"}));
    ASSERT_EQ(ListaCampo.size(), 2);
    EXPECT_EQ(ListaCampo[0].Tabela, "NOTA");
    EXPECT_EQ(ListaCampo[0].Campo, "CODCLIENTE");

    // A double click includes the one column.
    auto* disponiveis = controle<QListWidget>("lbDisponiveisCampos");
    marca("lbDisponiveisCampos", {"NUMNOTA"});
    // A double-clicked column is appended after the ones already included.
    emit disponiveis->itemDoubleClicked(disponiveis->findItems("NUMNOTA", Qt::MatchExactly)[0]);
    escolhe("lbTabelasCampos", "ITEMNOTA");
    // Including every ITEMNOTA column appends three; ITEMNOTA.NUMNOTA is kept apart from
    // NOTA.NUMNOTA by its table.
    clica("btIncluirTodosCampos");
    EXPECT_EQ(itens("lbUtilizadosCampos"),
              QStringList({"NOTA.CODCLIENTE", "NOTA.VALOR", "NOTA.NUMNOTA", "ITEMNOTA.DESCRICAO",
                           "ITEMNOTA.ITEM", "ITEMNOTA.NUMNOTA"}));
    EXPECT_EQ(itens("lbTituloCampo"), QStringList({"CODCLIENTE", "ValorTotal", "NúmerodaNota",
                                                   "Descrição", "Item", "Nota"}));
    EXPECT_TRUE(itens("lbDisponiveisCampos").isEmpty());
    // A second include-all on the same table adds nothing.
    clica("btIncluirTodosCampos");
    EXPECT_EQ(ListaCampo.size(), 6);
}

TEST_F(ColunasAssistente, RemovingAPlainColumnOffersItAgain) {
    abre();
    marca("lbDisponiveisCampos", {"NUMNOTA", "VALOR"});
    clica("btIncluirCampos");
    // Selecting a title also selects the same row in the used-columns list.
    escolhe("lbTituloCampo", "NúmerodaNota"); // either list selects the row
    EXPECT_EQ(selecionado("lbUtilizadosCampos"), "NOTA.NUMNOTA");
    clica("btExcluirCampos");
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList{"NOTA.VALOR"});
    EXPECT_EQ(itens("lbTituloCampo"), QStringList{"ValorTotal"});
    ASSERT_EQ(ListaCampo.size(), 1);
    EXPECT_EQ(ListaCampo[0].Campo, "VALOR");
    EXPECT_TRUE(itens("lbDisponiveisCampos").contains("NUMNOTA"));
    // After removal nothing is selected, so the remove button is disabled.
    EXPECT_FALSE(controle("btExcluirCampos")->isEnabled());
}

TEST_F(ColunasAssistente,
       AComputedColumnComesFromItsBuilderAndTakesItsSortEntriesAlongWhenRemoved) {
    abre();
    // Two builder answers are queued, one per click: an expression, then blanks only.
    respostasAvancadas << "SUM(NOTA.VALOR)"
                       << "   ";
    clica("btAvancadoCampos");
    // The first click opened the builder once, in its column mode.
    ASSERT_EQ(construtores, QList<TConstrutorAvancado>{TConstrutorAvancado::Campo});
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList{"SUM(NOTA.VALOR)"});
    EXPECT_EQ(itens("lbTituloCampo"), QStringList{"SUM(NOTA.VALOR)"});
    ASSERT_EQ(ListaCampoAvancado.size(), 1);
    EXPECT_EQ(ListaCampoAvancado[0].Expressao, "SUM(NOTA.VALOR)");
    EXPECT_EQ(ListaCampoAvancado[0].Titulo, "SUM(NOTA.VALOR)");
    clica("btAvancadoCampos"); // only blanks: nothing added
    EXPECT_EQ(itens("lbUtilizadosCampos").size(), 1);

    marca("lbDisponiveisCampos", {"NUMNOTA"});
    clica("btIncluirCampos");
    // Rows 0 and 1 (the computed column and NUMNOTA) go to the sort list.
    for (int linha : {0, 1}) {
        controle<QListWidget>("lbTituloCampo")->setCurrentRow(linha);
        clica("miInseriremClassificadoPor");
    }
    EXPECT_EQ(itens("lbClassificados"), QStringList({"SUM(NOTA.VALOR)", "NOTA.NUMNOTA"}));

    escolhe("lbUtilizadosCampos", "SUM(NOTA.VALOR)");
    // Removing the computed column also removes its sort entry, while NUMNOTA's entry and column
    // stay.
    clica("btExcluirCampos");
    EXPECT_TRUE(ListaCampoAvancado.isEmpty());
    EXPECT_EQ(itens("lbClassificados"), QStringList{"NOTA.NUMNOTA"});
    ASSERT_EQ(ListaClassificado.size(), 1);
    EXPECT_EQ(ListaClassificado[0].Campo, "NUMNOTA");
    EXPECT_EQ(ListaCampo.size(), 1);
}

TEST_F(ColunasAssistente, RemoveAllAsksFirst) {
    abre();
    clica("btIncluirTodosCampos");
    respostasAvancadas << "COUNT(NOTA.NUMNOTA)";
    clica("btAvancadoCampos");

    dialogos.answer(mrNo);
    clica("SpeedButton6");
    EXPECT_EQ(mensagens(), QStringList{"Deseja realmente excluir todos os campos utilizados?"});
    EXPECT_EQ(dialogos.shown().last().caption, "Confirmação");
    // "No" keeps all 6 columns: 5 from NOTA plus 1 computed.
    EXPECT_EQ(itens("lbUtilizadosCampos").size(), 6);

    dialogos.answer(mrYes);
    clica("SpeedButton6");
    EXPECT_TRUE(itens("lbUtilizadosCampos").isEmpty());
    EXPECT_TRUE(itens("lbTituloCampo").isEmpty());
    EXPECT_TRUE(ListaCampo.isEmpty());
    EXPECT_TRUE(ListaCampoAvancado.isEmpty());
    // Only the plain columns return to the available list: NOTA's 5.
    EXPECT_EQ(itens("lbDisponiveisCampos").size(), 5);
}

TEST_F(ColunasAssistente, UpAndDownMoveTheColumnWithItsTitle) {
    abre();
    marca("lbDisponiveisCampos", {"DATA", "NUMNOTA", "VALOR"});
    clica("btIncluirCampos");
    escolhe("lbUtilizadosCampos", "NOTA.VALOR");
    clica("btSetaCimaCampos");
    clica("btSetaCimaCampos");
    // At the top, a further click does nothing.
    clica("btSetaCimaCampos"); // already first
    EXPECT_EQ(itens("lbUtilizadosCampos"),
              QStringList({"NOTA.VALOR", "NOTA.DATA", "NOTA.NUMNOTA"}));
    EXPECT_EQ(itens("lbTituloCampo"), QStringList({"ValorTotal", "DatadeEmissão", "NúmerodaNota"}));
    // The selection follows the moved row in the title list.
    EXPECT_EQ(selecionado("lbTituloCampo"), "ValorTotal");
    clica("btSetaBaixoCampos");
    EXPECT_EQ(itens("lbUtilizadosCampos"),
              QStringList({"NOTA.DATA", "NOTA.VALOR", "NOTA.NUMNOTA"}));
    EXPECT_EQ(itens("lbTituloCampo"), QStringList({"DatadeEmissão", "ValorTotal", "NúmerodaNota"}));
}

TEST_F(ColunasAssistente, TheTitleEditRenamesTheColumnAndKeepsComputedTitlesFreeOfBlanks) {
    abre();
    marca("lbDisponiveisCampos", {"VALOR"});
    clica("btIncluirCampos");
    escolhe("lbUtilizadosCampos", "NOTA.VALOR");
    auto* titulo = controle<QLineEdit>("edTitulo");
    EXPECT_TRUE(titulo->isEnabled());
    EXPECT_EQ(titulo->text(), "ValorTotal");
    // Selecting a column puts its title in the edit with all of it selected, so typing replaces
    // it.
    EXPECT_EQ(titulo->selectedText(), "ValorTotal");
    // A plain column keeps the typed blanks in its title.
    digita("edTitulo", "Valor da nota");
    EXPECT_EQ(itens("lbTituloCampo"), QStringList{"Valor da nota"});

    respostasAvancadas << "SUM(NOTA.VALOR)";
    clica("btAvancadoCampos");
    escolhe("lbUtilizadosCampos", "SUM(NOTA.VALOR)");
    digita("edTitulo", "Total geral");
    // For a computed column the blanks are stripped, both in the edit and in ListaCampoAvancado.
    EXPECT_EQ(titulo->text(), "Totalgeral");
    EXPECT_EQ(itens("lbTituloCampo"), QStringList({"Valor da nota", "Totalgeral"}));
    EXPECT_EQ(ListaCampoAvancado[0].Titulo, "Totalgeral");
}
