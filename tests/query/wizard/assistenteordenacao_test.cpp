// The wizard's "Classificado por" and "Totalizado por" pages: sort and
// group columns from the tables or from the used columns, the one date
// group, removing, moving, and the group condition.
#include "query/model/listas.h"
#include "query/support/assistentefixture.h"
#include "ui/radiogroup.h"

#include <QPlainTextEdit>

using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

namespace {

// Shown when a column is inserted from the used columns while the query has none yet.
const QString kSemCampos =
    QStringLiteral("Para utilizar este recurso é necessário que a consulta possua campos!");
// Shown when used columns exist but no row of lbTituloCampo is current.
const QString kSelecione = QStringLiteral("Você deve selecionar um campo primeiro!");

} // namespace

class OrdenacaoAssistente : public AssistenteFixture {
protected:
    // The used columns NOTA.NUMNOTA and NOTA.VALOR and a computed one.
    void colunas() {
        // After this helper, lbTituloCampo rows 0, 1 and 2 are NOTA.NUMNOTA, NOTA.VALOR and
        // SUM(NOTA.VALOR), as the later insertions by row show.
        marca("lbDisponiveisCampos", {"NUMNOTA", "VALOR"});
        clica("btIncluirCampos");
        // The answer is queued before the click, so btAvancadoCampos receives it as the computed
        // column's expression.
        respostasAvancadas << "SUM(NOTA.VALOR)";
        clica("btAvancadoCampos");
    }
    void linhaDoTitulo(int Linha) { controle<QListWidget>("lbTituloCampo")->setCurrentRow(Linha); }
    // Joins each record's Tabela and Campo with '|'. A computed column has an empty table, so it
    // reads "|SUM(NOTA.VALOR)".
    QStringList registros(const QList<TReg>& Lista) {
        QStringList r;
        for (const TReg& t : Lista)
            r << t.Tabela + u'|' + t.Campo;
        return r;
    }
};

TEST_F(OrdenacaoAssistente, SortColumnsComeFromTheTableOrFromTheUsedColumns) {
    abre();
    pagina(3);
    clica("miInseriremClassificadoPor");
    EXPECT_EQ(mensagens(), QStringList{kSemCampos});

    pagina(0);
    colunas();
    pagina(3);
    // Row -1 clears the current row, which triggers kSelecione instead of kSemCampos.
    controle<QListWidget>("lbTituloCampo")->setCurrentRow(-1);
    clica("miInseriremClassificadoPor");
    EXPECT_EQ(mensagens(), QStringList{kSelecione});

    linhaDoTitulo(2);
    clica("miInseriremClassificadoPor");
    linhaDoTitulo(1);
    clica("miInseriremClassificadoPor");
    // Inserting row 1 (NOTA.VALOR) a second time is refused with the duplicate message.
    clica("miInseriremClassificadoPor");
    EXPECT_EQ(mensagens(), QStringList{"Este campo já foi inserido em \"Classificado Por\" !"});
    marca("lbCamposClassif", {"DATA", "NUMNOTA"});
    clica("btClassIncluir");
    // Entries from the menu come first, then DATA and NUMNOTA in the order they were marked.
    EXPECT_EQ(itens("lbClassificados"),
              QStringList({"SUM(NOTA.VALOR)", "NOTA.VALOR", "NOTA.DATA", "NOTA.NUMNOTA"}));
    EXPECT_EQ(registros(ListaClassificado),
              QStringList({"|SUM(NOTA.VALOR)", "NOTA|VALOR", "NOTA|DATA", "NOTA|NUMNOTA"}));
    // The inserted VALOR left the page's columns too.
    EXPECT_EQ(itens("lbCamposClassif"), QStringList({"CODCLIENTE", "OBSERVACAO"}));

    clica("btClassIncluirTodos");
    EXPECT_TRUE(itens("lbCamposClassif").isEmpty());
    // The four earlier entries plus the remaining CODCLIENTE and OBSERVACAO make six.
    EXPECT_EQ(ListaClassificado.size(), 6);
}

TEST_F(OrdenacaoAssistente, SortEntriesMoveAndGoWhileTheRecordsKeepTheirOrder) {
    abre();
    colunas();
    pagina(3);
    linhaDoTitulo(2);
    clica("miInseriremClassificadoPor");
    marca("lbCamposClassif", {"DATA", "NUMNOTA"});
    clica("btClassIncluir");
    escolhe("lbClassificados", "NOTA.NUMNOTA");
    clica("btClassSetaCima");
    clica("btClassSetaCima");
    // NUMNOTA is already at the top, so this third click changes nothing.
    clica("btClassSetaCima"); // already first
    EXPECT_EQ(itens("lbClassificados"),
              QStringList({"NOTA.NUMNOTA", "SUM(NOTA.VALOR)", "NOTA.DATA"}));
    clica("btClassSetaBaixo");
    EXPECT_EQ(itens("lbClassificados"),
              QStringList({"SUM(NOTA.VALOR)", "NOTA.NUMNOTA", "NOTA.DATA"}));
    // The arrows reorder only the visible list. ListaClassificado keeps its insertion order: SUM,
    // DATA, NUMNOTA.
    EXPECT_EQ(registros(ListaClassificado),
              QStringList({"|SUM(NOTA.VALOR)", "NOTA|DATA", "NOTA|NUMNOTA"}));

    escolhe("lbClassificados", "SUM(NOTA.VALOR)");
    clica("btClassExcluir");
    escolhe("lbClassificados", "NOTA.DATA");
    clica("btClassExcluir");
    EXPECT_EQ(registros(ListaClassificado), QStringList{"NOTA|NUMNOTA"});
    // Removing a table column returns it to the page's column list.
    EXPECT_TRUE(itens("lbCamposClassif").contains("DATA"));

    dialogos.answer(mrNo);
    clica("btClassExcluirTodos");
    EXPECT_EQ(mensagens(), QStringList{"Deseja realmente excluir todos os campos listados?"});
    // This confirmation is captioned "FENKWin", while the one on the group page says
    // "Confirmação".
    EXPECT_EQ(dialogos.shown().last().caption, "FENKWin");
    dialogos.answer(mrYes);
    clica("btClassExcluirTodos");
    EXPECT_TRUE(itens("lbClassificados").isEmpty());
    EXPECT_TRUE(ListaClassificado.isEmpty());
    EXPECT_TRUE(itens("lbCamposClassif").contains("NUMNOTA"));
}

TEST_F(OrdenacaoAssistente, OneDateGroupBecomesAComputedColumnUntilItIsRemoved) {
    abre();
    pagina(4);
    auto* agrupado = controle("btAgrupado");
    escolhe("lbCamposTot", "VALOR");
    // btAgrupado is enabled only while the current column is a date, so VALOR leaves it off.
    EXPECT_FALSE(agrupado->isEnabled());
    escolhe("lbCamposTot", "DATA");
    ASSERT_TRUE(agrupado->isEnabled());
    // Index 1 groups by month, giving trunc(NOTA.DATA,'month') with the title "Mês". Index 0 gives
    // 'day' with "Semana", and index 2 gives 'year' with "Ano".
    controle<kovrel::ui::RadioGroup>("rgAgrupar")->setItemIndex(1);
    clica("btAgrupado");
    const QString mes = QStringLiteral("trunc(NOTA.DATA,'month')");
    EXPECT_EQ(itens("lbTotalizados"), QStringList{mes});
    EXPECT_EQ(registros(ListaAgrupado), QStringList{"NOTA|" + mes});
    // The date group is also added as a used column and as a computed column with its own title.
    EXPECT_EQ(itens("lbUtilizadosCampos"), QStringList{mes});
    EXPECT_EQ(itens("lbTituloCampo"), QStringList{"Mês"});
    ASSERT_EQ(ListaCampoAvancado.size(), 1);
    EXPECT_EQ(ListaCampoAvancado[0].Expressao, mes);
    EXPECT_EQ(ListaCampoAvancado[0].Titulo, "Mês");
    // Only one date group may exist, so the button stays off even when DATA is chosen again.
    EXPECT_FALSE(agrupado->isEnabled());

    // A second one waits until the first leaves the grouped list.
    escolhe("lbCamposTot", "VALOR");
    escolhe("lbCamposTot", "DATA");
    EXPECT_FALSE(agrupado->isEnabled());
    escolhe("lbTotalizados", mes);
    clica("btTotExcluir");
    EXPECT_TRUE(ListaAgrupado.isEmpty());
    escolhe("lbCamposTot", "DATA");
    ASSERT_TRUE(agrupado->isEnabled());

    // Week and year; a column that is not a date among the chosen ones is
    // refused on its own.
    controle<kovrel::ui::RadioGroup>("rgAgrupar")->setItemIndex(0);
    // Both columns are marked. DATA is grouped, while NUMNOTA is refused with a message, and that
    // does not stop DATA.
    marca("lbCamposTot", {"NUMNOTA", "DATA"}); // DATA chosen last
    clica("btAgrupado");
    EXPECT_EQ(mensagens(), QStringList{"A coluna selecionada deve ser uma data!"});
    EXPECT_EQ(itens("lbTotalizados"), QStringList{"trunc(NOTA.DATA,'day')"});
    EXPECT_EQ(itens("lbTituloCampo").last(), "Semana");

    dialogos.answer(mrYes);
    clica("btTotExcluirTodos");
    EXPECT_EQ(dialogos.shown().last().caption, "Confirmação");
    EXPECT_TRUE(itens("lbTotalizados").isEmpty());
    controle<kovrel::ui::RadioGroup>("rgAgrupar")->setItemIndex(2);
    escolhe("lbCamposTot", "DATA");
    clica("btAgrupado");
    EXPECT_EQ(itens("lbTotalizados"), QStringList{"trunc(NOTA.DATA,'year')"});
    EXPECT_EQ(itens("lbTituloCampo").last(), "Ano");
}

TEST_F(OrdenacaoAssistente, GroupColumnsFromTheUsedColumnsAndTheGroupCondition) {
    abre();
    pagina(4);
    clica("miInseriremTotalizarPor");
    EXPECT_EQ(mensagens(), QStringList{kSemCampos});
    pagina(0);
    colunas();
    pagina(4);
    controle<QListWidget>("lbTituloCampo")->setCurrentRow(-1);
    clica("miInseriremTotalizarPor");
    EXPECT_EQ(mensagens(), QStringList{kSelecione});
    // Row 0 is NOTA.NUMNOTA. The second insertion below hits the duplicate message.
    linhaDoTitulo(0);
    clica("miInseriremTotalizarPor");
    clica("miInseriremTotalizarPor");
    EXPECT_EQ(mensagens(), QStringList{"Este campo já foi inserido em \"Totalizado Por\"!"});
    marca("lbCamposTot", {"DATA"});
    clica("btTotIncluir");
    EXPECT_EQ(itens("lbTotalizados"), QStringList({"NOTA.NUMNOTA", "NOTA.DATA"}));
    EXPECT_EQ(registros(ListaAgrupado), QStringList({"NOTA|NUMNOTA", "NOTA|DATA"}));
    // A column inserted through its title also leaves the page's column list.
    EXPECT_FALSE(itens("lbCamposTot").contains("NUMNOTA"));

    auto* condicao = controle<QPlainTextEdit>("mmTotAvancado");
    // btTotLimpar stays disabled while the condition is empty.
    EXPECT_FALSE(controle("btTotLimpar")->isEnabled());
    construtores.clear();
    // Two queued answers. The first sets the condition exactly, surrounding spaces included. The
    // second leaves the condition as the first one set it.
    respostasAvancadas << " SUM(NOTA.VALOR) > 100 "
                       << "";
    clica("btTotAvancado");
    clica("btTotAvancado"); // cancelled: nothing inserted
    // Each click asks the builder for the Totalizado kind.
    EXPECT_EQ(construtores, QList<TConstrutorAvancado>(2, TConstrutorAvancado::Totalizado));
    EXPECT_EQ(condicao->toPlainText(), " SUM(NOTA.VALOR) > 100 ");
    // The cursor is left at the end of the inserted text.
    EXPECT_EQ(condicao->textCursor().position(), condicao->toPlainText().size());
    ASSERT_TRUE(controle("btTotLimpar")->isEnabled());
    clica("btTotLimpar");
    EXPECT_TRUE(condicao->toPlainText().isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
}
