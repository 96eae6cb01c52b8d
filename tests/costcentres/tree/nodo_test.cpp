// Node texts, tree-code numbers and which centre a node is.
#include "costcentres/centrosfixture.h"

#include "text/exception.h"

#include <QTreeWidget>

namespace {

// The code is what comes before the first " - ", and the code used is what follows the last "/".
// The trimmed rest is the description, so dashes and slashes inside it survive. A bare "7" leaves
// both texts empty.
TEST(NodoTexto, ParsesCodeDescriptionAndCodeUsed) {
    struct {
        const char* texto;
        const char* codigo;
        const char* descricao;
        const char* usado;
    } const cases[] = {
        {"1.2 - Vendas/15", "1.2", "Vendas", "15"},
        {"1.2 - Vendas - Sul/15", "1.2", "Vendas - Sul", "15"},
        {"1.2 - Compra/Venda/15", "1.2", "Compra/Venda", "15"},
        {"10.01.001 -   Vendas à vista/", "10.01.001", "Vendas à vista", ""},
        {"0 - Centro Custos Contas/CCContas", "0", "Centro Custos Contas", "CCContas"},
        {"7", "7", "", ""},
    };
    TCentroCustos cc(nullptr, "CONTAS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        // Preset to non-empty values, to prove SetNodo also clears them.
        cc.Descricao = "antes";
        cc.CodigoUsado = "antes";
        cc.SetNodo(QString::fromUtf8(c.texto));
        EXPECT_EQ(cc.Codigo, QString::fromUtf8(c.codigo));
        EXPECT_EQ(cc.Descricao, QString::fromUtf8(c.descricao));
        EXPECT_EQ(cc.CodigoUsado, QString::fromUtf8(c.usado));
        // Parsing text never sets the centre's internal code.
        EXPECT_EQ(cc.CodigoCC(), ""); // untouched
    }
    cc.SetNodo("1.2 - Vendas - Sul/15");
    // Nodo gives the text without its "/code used" ending.
    EXPECT_EQ(cc.Nodo(), "1.2 - Vendas - Sul");
}

// "10.1" gives 1, and "1.2.15" gives 15. Text that is empty, not numeric or ends in a dot raises
// EConvertError.
TEST(NodoTexto, UltimoSegmentoIsTheNumberAfterTheLastDot) {
    struct {
        const char* codigo;
        int numero;
    } const cases[] = {{"7", 7}, {"12", 12}, {"1.2.15", 15}, {"0", 0}, {"10.1", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TCentroCustos::UltimoSegmento(c.codigo), c.numero) << c.codigo;
    for (const char* ruim : {"", "1.x", "abc", "3."})
        EXPECT_THROW(TCentroCustos::UltimoSegmento(ruim), kovrel::EConvertError) << ruim;
}

// Same mask as the load tests, so account nodes show masked codes.
class Identifica : public CentrosFixture {
protected:
    Identifica() {
        db.insert("T1005_PARAMETRIZACAO_CONTABIL",
                  {{"CODEMPRESA", 1}, {"D1005_MASCARA_CONTA", "##.##.###"}});
        centro(true, 100, 0, "10", "Receitas", "1");
        centro(true, 110, 100, "10.1", "Vendas", "1.01");
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Linha de Estampagem", "P.010");
    }

    // The node change of the pickers: parse the node's text, then identify.
    bool identifica(TCentroCustos& cc, QTreeWidgetItem* nodo) {
        cc.SetNodo(nodo->text(0));
        return cc.IdentificaNodo(nodo);
    }
};

// The root is not a centre, so identifying it fails.
TEST_F(Identifica, AccountsComeFromTheNodesRecord) {
    auto cc = carrega(true);
    EXPECT_FALSE(identifica(*cc, cc->Arvore()->topLevelItem(0))); // the root
    QTreeWidgetItem* vendas = nodoQueComeca(*cc, "10.01 ");
    ASSERT_NE(vendas, nullptr);
    // The shown code is formatted; the centre's own tree code comes back.
    EXPECT_TRUE(identifica(*cc, vendas));
    EXPECT_EQ(cc->CodigoCC(), "110");
    EXPECT_EQ(cc->Codigo, "10.1");
    EXPECT_EQ(cc->CodigoUsado, "1.01");
    EXPECT_EQ(cc->Descricao, "Vendas");
}

// For projects, the answer depends on the database, not on the node's record. A missing link or a
// failing query both give false rather than raising.
TEST_F(Identifica, ProjectsAskTheDatabase) {
    auto cc = carrega(false);
    QTreeWidgetItem* linha = nodoQueComeca(*cc, "1.1 ");
    ASSERT_NE(linha, nullptr);
    EXPECT_TRUE(identifica(*cc, linha));
    EXPECT_EQ(cc->CodigoCC(), "10");
    EXPECT_EQ(cc->CodigoUsado, "P.010");

    // A tree code that names no registered centre.
    db.exec("delete from FILHOCCPROJETOS where CODCCPROJETOSFILHO = 10");
    EXPECT_FALSE(identifica(*cc, linha));

    // A failing database answers no.
    db.exec("drop table FILHOCCPROJETOS");
    EXPECT_FALSE(identifica(*cc, nodoQueComeca(*cc, "1 ")));
}

} // namespace
