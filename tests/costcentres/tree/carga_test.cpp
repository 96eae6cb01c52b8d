// Loading the two trees: what is shown, in which order, how deep, and what
// a corrupt tree does.
#include "costcentres/centrosfixture.h"

#include <QTreeWidget>

namespace {

// Seeds company 1 with the account mask "##.##.###" and both trees. Account tree codes are shown
// through the mask, so "10.1" appears as "10.01" and "10.1.1" as "10.01.001". Project codes are
// shown as stored.
class Carga : public CentrosFixture {
protected:
    Carga() {
        db.insert("T1005_PARAMETRIZACAO_CONTABIL",
                  {{"CODEMPRESA", 1}, {"D1005_MASCARA_CONTA", "##.##.###"}});
        // Parent 0 puts a centre directly under the tree's root, whose own code is 0, as the root
        // record checks below confirm.
        centro(true, 100, 0, "10", "Receitas", "1");
        centro(true, 110, 100, "10.1", "Vendas", "1.01");
        centro(true, 111, 110, "10.1.1", "Vendas à vista", "1.01.001");
        centro(true, 120, 100, "10.2", "Receitas Financeiras", "1.02");
        centro(true, 200, 0, "20", "Despesas", "2");
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Linha de Estampagem", "P.010");
        centro(false, 11, 10, "1.1.1", "Prensa 400 t", "P.011");
        centro(false, 2, 0, "2", "Infraestrutura", "P.2");
    }
};

// Each line is "tree code - description/code used", indented two spaces per depth below the root.
const QStringList contasInteira = {
    "0 - Centro Custos Contas/CCContas",
    "  10 - Receitas/1",
    "    10.01 - Vendas/1.01",
    "      10.01.001 - Vendas à vista/1.01.001",
    "    10.02 - Receitas Financeiras/1.02",
    "  20 - Despesas/2",
};
// With the tree loaded on demand, only the root's direct children are read.
const QStringList contasPrimeiroNivel = {
    "0 - Centro Custos Contas/CCContas",
    "  10 - Receitas/1",
    "  20 - Despesas/2",
};
const QStringList projetosInteira = {
    "0 - Centro Custos Projetos/CCProjetos",
    "  1 - Produção/P.1",
    "    1.1 - Linha de Estampagem/P.010",
    "      1.1.1 - Prensa 400 t/P.011",
    "  2 - Infraestrutura/P.2",
};

// On demand limits only the accounts tree to its first level. A whole-tree setting of 1 cancels
// it, and the projects tree always loads whole.
TEST_F(Carga, DepthFollowsTheConfigurationForAccountsOnly) {
    struct {
        const char* label;
        bool sobDemanda;
        int arvoreCompleta;
        bool contas;
        QStringList esperado;
    } const cases[] = {
        {"accounts whole", false, 0, true, contasInteira},
        {"accounts on demand: one level", true, 0, true, contasPrimeiroNivel},
        {"whole tree overrides on demand", true, 1, true, contasInteira},
        {"projects whole", false, 0, false, projetosInteira},
        {"projects whole even on demand", true, 0, false, projetosInteira},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The configuration is set again before each load, so every case starts from its own
        // setting rather than the previous one.
        sobDemanda(c.sobDemanda, c.arvoreCompleta);
        auto cc = carrega(c.contas);
        EXPECT_EQ(nodos(*cc), c.esperado);
        // The root's first child is selected.
        ASSERT_NE(cc->Arvore()->currentItem(), nullptr);
        // The item's own text carries no indentation, which is why the expected line is trimmed.
        EXPECT_EQ(cc->Arvore()->currentItem()->text(0), c.esperado[1].trimmed());
    }
    // Checked once after all five loads, so none of them may show a message.
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Carga, NodesCarryTheirRecords) {
    auto cc = carrega(true);
    // Each item carries its record, and the root's record has code 0 with "0" as both tree code
    // and code used.
    const DadosNodo* raiz = TCentroCustos::DadosDe(cc->Arvore()->topLevelItem(0));
    ASSERT_NE(raiz, nullptr);
    EXPECT_EQ(raiz->CodCentroCusto, 0);
    EXPECT_EQ(raiz->CodArvore, "0");
    EXPECT_EQ(raiz->CodUsado, "0");
    EXPECT_EQ(raiz->Descricao, "Centro Custos Contas");
    // The accounting code and category are read when the tree is loaded, so the tree is loaded
    // again to see them.
    db.exec("update CCCONTAS set CODCONTABIL = '3.1.001', CDCATEGORIACONTACONTABIL = 'REC' "
            "where CODCCCONTAS = 111");
    cc = carrega(true);
    // The trailing space ends the code, so the prefix cannot match a longer code that begins the
    // same way.
    const DadosNodo* d = TCentroCustos::DadosDe(nodoQueComeca(*cc, "10.01.001 "));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CodCentroCusto, 111);
    // The record keeps the raw tree code "10.1.1", while the item shows the masked "10.01.001".
    EXPECT_EQ(d->CodArvore, "10.1.1");
    EXPECT_EQ(d->CodUsado, "1.01.001");
    EXPECT_EQ(d->Descricao, "Vendas à vista");
    EXPECT_EQ(d->CodContabil, "3.1.001");
    EXPECT_EQ(d->CdCategoria, "REC");
}

// With no child links, only the root is built, and the selection falls back to it.
TEST_F(Carga, NoRowsGiveTheRootAloneSelected) {
    db.exec("delete from FILHOCCCONTAS");
    auto cc = carrega(true);
    EXPECT_EQ(nodos(*cc), QStringList{"0 - Centro Custos Contas/CCContas"});
    EXPECT_EQ(cc->Arvore()->currentItem(), cc->Arvore()->topLevelItem(0));
}

// Siblings sort by ascending ULTCODGERADO. Centre 130 with 1 comes before 110 with 3, and project
// 3 with 0 comes before project 1. This holds even though their codes run the other way.
TEST_F(Carga, SiblingsComeInTheirGeneratedOrder) {
    // Internal codes and tree codes run against the order the children
    // were generated in.
    db.exec("update FILHOCCCONTAS set ULTCODGERADO = 3 where CODCCCONTASFILHO = 110");
    centro(true, 130, 100, "10.3", "Outras Receitas", "1.03", 1);
    centro(false, 3, 0, "3", "Tecnologia", "P.3", 0);
    auto contas = carrega(true);
    EXPECT_EQ(nodos(*contas),
              QStringList({"0 - Centro Custos Contas/CCContas", "  10 - Receitas/1",
                           "    10.03 - Outras Receitas/1.03",
                           "    10.02 - Receitas Financeiras/1.02", "    10.01 - Vendas/1.01",
                           "      10.01.001 - Vendas à vista/1.01.001", "  20 - Despesas/2"}));
    auto projetos = carrega(false);
    // Takes the root's first two children of the projects tree.
    EXPECT_EQ(nodos(*projetos).mid(1, 2),
              QStringList({"  3 - Tecnologia/P.3", "  1 - Produção/P.1"}));
}

// Centre 800 is no centre of the tree, so 900 is never reached from the root, and neither is its
// child 901.
TEST_F(Carga, RowsOutsideTheRootsTreeAreLeftOut) {
    // A group whose parent is no centre of the tree, with a child of its own.
    centro(true, 900, 800, "80.1", "Sem pai", "8.01");
    centro(true, 901, 900, "80.1.1", "Filho do sem pai", "8.01.001");
    auto cc = carrega(true);
    EXPECT_EQ(nodos(*cc), contasInteira);
}

TEST_F(Carga, InactiveCentresAreNotLoaded) {
    // Marking 110 inactive also drops its child 111, which is only reachable through it. That is
    // why two lines are missing.
    db.exec("update CCCONTAS set INATIVO = 'Sim' where CODCCCONTAS = 110");
    auto cc = carrega(true);
    EXPECT_EQ(nodoQueComeca(*cc, "10.01 "), nullptr);
    EXPECT_EQ(nodos(*cc).size(), contasInteira.size() - 2); // with its child
}

// A link from the root to itself would let the walk revisit the root forever. The load must stop
// with a message instead.
TEST_F(Carga, ALinkBackIntoTheTreeEndsTheLoadWithMessage61) {
    // The root listed as its own child: the walk would never end.
    db.insert("FILHOCCCONTAS", {{"CODEMPRESA", 1},
                                {"CODCCCONTASPAI", 0},
                                {"CODCCCONTASFILHO", 0},
                                {"CODARVORE", "0"},
                                {"ULTCODGERADO", 0}});
    auto cc = carrega(true);
    // Exactly one message, so the loop is reported once and the load does not go on.
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens()[0], "A base de dados está corrompida.\rSe o problema persistir, entre em "
                              "contato com a Rulo.");
    EXPECT_EQ(dialogs.shown()[0].caption, "FENKWin");
    // The tree keeps what was loaded before the loop was found.
    ASSERT_EQ(cc->Arvore()->topLevelItemCount(), 1);
    EXPECT_EQ(cc->Arvore()->topLevelItem(0)->text(0), "0 - Centro Custos Contas/CCContas");
}

// Reloading through CarregaArvore replaces the nodes, and the count of one more line shows nothing
// is duplicated.
TEST_F(Carga, AReloadReplacesTheNodesAndLiberaNodosFreesThem) {
    auto cc = carrega(true);
    centro(true, 300, 0, "30", "Custos", "3");
    // The root dataset is reopened so the new centre 300 is read, and the rows dataset is closed
    // before the reload.
    raiz_->close();
    raiz_->open();
    linhas_->close();
    cc->CarregaArvore(*raiz_, *linhas_);
    // Centre 300 is a new child of the root, so it comes last among the root's children.
    EXPECT_EQ(nodos(*cc).last(), "  30 - Custos/3");
    EXPECT_EQ(nodos(*cc).size(), contasInteira.size() + 1);
    cc->LiberaNodos();
    EXPECT_EQ(cc->Arvore()->topLevelItemCount(), 0);
}

// CopiaNodos builds the same nodes in another widget. The copies point at the very same records as
// the component's items, not at copies of them.
TEST_F(Carga, CopiedNodesShareTheComponentsRecords) {
    auto cc = carrega(false);
    QTreeWidget vista;
    cc->CopiaNodos(vista);
    ASSERT_EQ(vista.topLevelItemCount(), 1);
    QTreeWidgetItem* copia = vista.topLevelItem(0)->child(0);
    QTreeWidgetItem* original = cc->Arvore()->topLevelItem(0)->child(0);
    EXPECT_EQ(copia->text(0), original->text(0));
    EXPECT_EQ(TCentroCustos::DadosDe(copia), TCentroCustos::DadosDe(original));
}

// Expanding an on-demand node adds just its children, shown through the mask. Sales' own child
// 10.01.001 stays unloaded.
TEST_F(Carga, ExpandeNodoAddsOneLevelInTheAccountingFormat) {
    sobDemanda(true);
    auto cc = carrega(true);
    QTreeWidgetItem* receitas = nodoQueComeca(*cc, "10 ");
    ASSERT_NE(receitas, nullptr);
    // SetNodo is called with the node's text first, in the same order the pickers use before
    // expanding.
    cc->SetNodo(receitas->text(0));
    cc->ExpandeNodo(receitas);
    EXPECT_EQ(nodos(*cc),
              QStringList({"0 - Centro Custos Contas/CCContas", "  10 - Receitas/1",
                           "    10.01 - Vendas/1.01", "    10.02 - Receitas Financeiras/1.02",
                           "  20 - Despesas/2"}));
    const DadosNodo* vendas = TCentroCustos::DadosDe(nodoQueComeca(*cc, "10.01 "));
    ASSERT_NE(vendas, nullptr);
    EXPECT_EQ(vendas->CodCentroCusto, 110);
    EXPECT_EQ(vendas->CodArvore, "10.1");

    // The root's own description: nothing is added.
    QTreeWidgetItem* raiz = cc->Arvore()->topLevelItem(0);
    // Expanding the root does not reload its children; it still has 10 and 20 only.
    cc->SetNodo(raiz->text(0));
    cc->ExpandeNodo(raiz);
    EXPECT_EQ(raiz->childCount(), 2);
}

} // namespace
