// The wizard's "Relacionamento" page: automatic joins from the
// dictionary, manual joins, removing them, and the list's hint.
#include "query/support/assistentefixture.h"

#include <QCheckBox>
#include <QTest>

using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

namespace {

const QString kMesmaTabela = QStringLiteral(
    "Não é permitido estipular um relacionamento entre campos de uma mesma tabela!!");
const QString kRepetido = QStringLiteral("Este relacionamento já foi criado!!");

} // namespace

// Opens page 2 and puts Esquerda in the left selector and Direita in the right one.
class RelacionamentoAssistente : public AssistenteFixture {
protected:
    // The join page with Esquerda on the left and Direita on the right.
    void tabelas(const QString& Esquerda, const QString& Direita) {
        pagina(2);
        escolhe("lbTabelaRelEsq", Esquerda);
        escolhe("cbTabelaRelDir", Direita);
    }
    // When checked, joins gain "(+)" after the right-hand column.
    void externo(bool Marcado) { controle<QCheckBox>("chkOuterJoin")->setChecked(Marcado); }
};

TEST_F(RelacionamentoAssistente, AutomaticJoinsComeFromTheDictionaryInTheirRowOrder) {
    // Needed so that CLIENTE is offered as a table.
    permiteClientes();
    abre();
    tabelas("NOTA", "ITEMNOTA");
    clica("btDefRelAuto");
    // Joins follow the dictionary's row order, CODEMPRESA before NUMNOTA. btDefRelac stays off
    // because no columns are chosen.
    EXPECT_EQ(itens("lbRelacionamentos"), QStringList({"NOTA.CODEMPRESA = ITEMNOTA.CODEMPRESA",
                                                       "NOTA.NUMNOTA = ITEMNOTA.NUMNOTA"}));
    EXPECT_TRUE(controle("btRelLimpar")->isEnabled());
    EXPECT_FALSE(controle("btDefRelac")->isEnabled());

    tabelas("NOTA", "CLIENTE");
    externo(true);
    clica("btDefRelAuto");
    EXPECT_EQ(itens("lbRelacionamentos").last(), "NOTA.CODCLIENTE = CLIENTE.CODCLIENTE(+)");
    EXPECT_TRUE(mensagens().isEmpty());
}

// The dictionary holds the NOTA–CLIENTE join only with NOTA first. Asked for CLIENTE–NOTA, it
// writes NOTA first, never adds "(+)", and explains why in a message, but it still adds the join.
TEST_F(RelacionamentoAssistente, AJoinFoundOnlyReversedPutsTheRightTableFirstAndNeverTheOuterMark) {
    permiteClientes();
    abre();
    tabelas("CLIENTE", "NOTA");
    externo(true);
    clica("btDefRelAuto");
    EXPECT_EQ(mensagens(),
              QStringList{"Não é possível inserir o Outer Join (+) automaticamente pois\r a regra "
                          "para o relacionamento automático foi gerada com as\rposições entre as "
                          "tabelas invertidas!"});
    EXPECT_EQ(itens("lbRelacionamentos"), QStringList{"NOTA.CODCLIENTE = CLIENTE.CODCLIENTE"});
}

TEST_F(RelacionamentoAssistente, NoJoinOrTheSameTableOnBothSidesAddsNothing) {
    abre();
    // These two tables have no join in the dictionary.
    tabelas("ITEMNOTA", "CONTATOSREALIZADOS");
    clica("btDefRelAuto");
    EXPECT_EQ(mensagens(), QStringList{"Nenhum relacionamento foi encontrado.\rFavor fazer o "
                                       "relacionamento manualmente."});
    tabelas("NOTA", "NOTA");
    clica("btDefRelAuto");
    EXPECT_EQ(mensagens(), QStringList{kMesmaTabela});
    // On the same table twice, focus moves to the right-hand table selector.
    EXPECT_EQ(wizard->focusWidget(), controle("cbTabelaRelDir"));
    EXPECT_TRUE(itens("lbRelacionamentos").isEmpty());
}

TEST_F(RelacionamentoAssistente, ManualJoinsNeedBothColumnsOfTheSameType) {
    abre();
    tabelas("NOTA", "ITEMNOTA");
    escolhe("lbCampoRelEsq", "DATA");
    EXPECT_FALSE(controle("btDefRelac")->isEnabled());
    // btDefRelac needs a column chosen on both sides. DATA and NUMNOTA differ in type, so the join
    // is refused.
    escolhe("lbCampoRelDir", "NUMNOTA");
    EXPECT_TRUE(controle("btDefRelac")->isEnabled());
    clica("btDefRelac");
    EXPECT_EQ(mensagens(), QStringList{"Este relacionamento não é permitido pois os campos não "
                                       "possuem o mesmo tipo de valores!!"});

    escolhe("lbCampoRelEsq", "NUMNOTA");
    externo(true);
    clica("btDefRelac");
    EXPECT_EQ(itens("lbRelacionamentos"), QStringList{"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA(+)"});
    // Afterwards both columns lose their selection.
    EXPECT_TRUE(selecionado("lbCampoRelEsq").isEmpty());
    EXPECT_TRUE(selecionado("lbCampoRelDir").isEmpty());
    EXPECT_FALSE(controle("btDefRelac")->isEnabled());

    escolhe("lbCampoRelEsq", "NUMNOTA");
    escolhe("lbCampoRelDir", "NUMNOTA");
    // The same pair again is refused as a repeat. The count check below shows nothing was added.
    clica("btDefRelac");
    EXPECT_EQ(mensagens(), QStringList{kRepetido});

    // Both tables are ITEMNOTA, so the join is refused even though the columns differ.
    tabelas("ITEMNOTA", "ITEMNOTA");
    escolhe("lbCampoRelEsq", "ITEM");
    escolhe("lbCampoRelDir", "NUMNOTA");
    clica("btDefRelac");
    EXPECT_EQ(mensagens(), QStringList{kMesmaTabela});
    EXPECT_EQ(itens("lbRelacionamentos").size(), 1);
}

TEST_F(RelacionamentoAssistente, AnAutomaticJoinStopsAtTheFirstDuplicateKeepingTheRowsBefore) {
    abre();
    tabelas("NOTA", "ITEMNOTA");
    escolhe("lbCampoRelEsq", "NUMNOTA");
    escolhe("lbCampoRelDir", "NUMNOTA");
    clica("btDefRelac");
    // The manual NUMNOTA join already exists. The automatic pass adds CODEMPRESA, then stops at
    // NUMNOTA with kRepetido.
    clica("btDefRelAuto");
    EXPECT_EQ(mensagens(), QStringList{kRepetido});
    EXPECT_EQ(itens("lbRelacionamentos"), QStringList({"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA",
                                                       "NOTA.CODEMPRESA = ITEMNOTA.CODEMPRESA"}));
    // A second pass hits CODEMPRESA first, so it adds nothing.
    clica("btDefRelAuto");
    EXPECT_EQ(mensagens(), QStringList{kRepetido});
    EXPECT_EQ(itens("lbRelacionamentos").size(), 2);
}

TEST_F(RelacionamentoAssistente, ExcluirRemovesTheChosenJoinAndLimparAsksFirst) {
    abre();
    tabelas("NOTA", "ITEMNOTA");
    clica("btDefRelAuto");
    EXPECT_FALSE(controle("btRelExcluir")->isEnabled());
    escolhe("lbRelacionamentos", "NOTA.CODEMPRESA = ITEMNOTA.CODEMPRESA");
    EXPECT_TRUE(controle("btRelExcluir")->isEnabled());
    clica("btRelExcluir");
    EXPECT_EQ(itens("lbRelacionamentos"), QStringList{"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA"});
    // After a removal nothing is selected, so Excluir turns off while Limpar stays on.
    EXPECT_FALSE(controle("btRelExcluir")->isEnabled());
    EXPECT_TRUE(controle("btRelLimpar")->isEnabled());

    // Answering mrNo keeps the join, and answering mrYes then clears the list and disables Limpar.
    dialogos.answer(mrNo);
    clica("btRelLimpar");
    EXPECT_EQ(mensagens(), QStringList{"Deseja realmente excluir todos os relacionamentos "
                                       "estipulados até o momento?"});
    EXPECT_EQ(itens("lbRelacionamentos").size(), 1);
    dialogos.answer(mrYes);
    clica("btRelLimpar");
    EXPECT_TRUE(itens("lbRelacionamentos").isEmpty());
    EXPECT_FALSE(controle("btRelLimpar")->isEnabled());

    clica("btDefRelAuto");
    // Removing every join one at a time also disables Limpar.
    for (const QString& juncao : itens("lbRelacionamentos")) {
        escolhe("lbRelacionamentos", juncao);
        clica("btRelExcluir");
    }
    EXPECT_FALSE(controle("btRelLimpar")->isEnabled());
}

TEST_F(RelacionamentoAssistente, AClickMakesTheClickedJoinTheListsHint) {
    abre();
    tabelas("NOTA", "ITEMNOTA");
    clica("btDefRelAuto");
    auto* lista = controle<QListWidget>("lbRelacionamentos");
    // In a 400x200 list with two rows, the point (5,190) lies below both rows. Clicking there
    // clears the hint, while clicking row 1 makes its text the hint.
    lista->resize(400, 200);
    const QRect linha = lista->visualItemRect(lista->item(1));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(lista->toolTip(), "NOTA.NUMNOTA = ITEMNOTA.NUMNOTA");
    lista->clearSelection();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, 190));
    EXPECT_TRUE(lista->toolTip().isEmpty());
}
