// The stock item search, offscreen, on the fixture.
#include "db/query.h"
#include "stock/search/uPesqItemEstoque.h"
#include "stock/support/estoquefixture.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class PesquisaItem : public EstoqueFixture {
protected:
    PesquisaItem() {
        // Family 20 ("020", "Tintas") has no IE rows, so selecting it gives the item grid an empty
        // list.
        db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"}, {{20, "020", "Tintas"}});
        // Links company 1 to families 10, 20 and 70, which gives the family grid the three rows
        // "010", "020" and "070".
        db.rows("FAMILIAEMPRESAIE", {"CODEMPRESA", "CODFAMILIA"}, {{1, 10}, {1, 20}, {1, 70}});
    }
    ~PesquisaItem() override {
        // Deletes the search form registered as "fPesqItemEstoque" after each test. find yields a
        // pointer, so when no form was created, deleting the null result does nothing.
        delete kovrel::ui::Application::instance().forms().find("fPesqItemEstoque");
    }
    // Reads column c of every grid row as displayed text, from the top down. An empty grid gives
    // an empty list.
    static QStringList coluna(const kovrel::ui::TDBGrid3D& g, int c) {
        QStringList t;
        for (int r = 0; r < g.rowCount(); ++r)
            t << g.cellText(r, c);
        return t;
    }

    kovrel::ui::ScriptedDialogs dialogos;
};

TEST_F(PesquisaItem, FiltradaPorFamiliaDevolveOItemEscolhido) {
    // User 1 has no hints configuration: the families filter.
    QStringList familias, itens, semFiltro;
    // Runs while PesquisaItemEstoque shows the dialog modally. It toggles the all-families box
    // twice, so the filter ends up on again, and Button1 decides the outcome because the script
    // itself returns mrNone.
    dialogos.answerModal([&](QDialog& f) {
        auto& p = dynamic_cast<TfPesqItemEstoque&>(f);
        EXPECT_FALSE(p.checkTodasFamilias->isChecked());
        familias = coluna(*p.dbgFamilias, 0);
        p.dbgFamilias->selectRow(2); // "070"
        itens = coluna(*p.dbgItensEstoque, 0);
        p.checkTodasFamilias->click();
        semFiltro = coluna(*p.dbgItensEstoque, 0);
        p.checkTodasFamilias->click();
        p.Button1->click();
        return kovrel::ui::mrNone;
    });
    // The captured lists are checked only after the modal call returns, because the lambda fills
    // them while the dialog is open.
    const std::optional<TItemEstoqueEscolhido> escolhido = PesquisaItemEstoque();
    EXPECT_EQ(familias, (QStringList{"010", "020", "070"}));
    EXPECT_EQ(itens, QStringList{"CJ-1"});
    EXPECT_EQ(semFiltro, (QStringList{"AA-1", "CH-1", "CJ-1", "ZZ-9"})); // XX-0 is inactive
    ASSERT_TRUE(escolhido.has_value());
    // Every field comes from CJ-1's fixture row: family 70, "Conjunto 1", unit PC.
    EXPECT_EQ(escolhido->CodIE, u"CJ-1");
    EXPECT_EQ(escolhido->CodFamilia, 70);
    EXPECT_EQ(escolhido->Descricao, u"Conjunto 1");
    EXPECT_EQ(escolhido->Unidade, u"PC");
}

TEST_F(PesquisaItem, ListaVaziaNaoFechaECancelarNaoEscolhe) {
    // With FILTRARFAMILIA "Sim" for user 1, the all-families box opens checked, which is what
    // `marcado` records.
    db.insert("CONFIGDICAS", {{"CODUSUARIO", 1}, {"FILTRARFAMILIA", "Sim"}});
    bool marcado = false, aberta = false;
    dialogos.answerModal([&](QDialog& f) {
        auto& p = dynamic_cast<TfPesqItemEstoque&>(f);
        marcado = p.checkTodasFamilias->isChecked();
        p.checkTodasFamilias->click(); // filter: on family "010" first
        p.dbgFamilias->selectRow(1);   // "020" has no items
        // Button1 on an empty item list shows "Nenhum item selecionado." and leaves the dialog
        // open, so `aberta` is true.
        p.Button1->click();
        aberta = p.isVisible();
        // mrCancel closes the dialog without a choice, so the search returns an empty optional.
        return kovrel::ui::mrCancel;
    });
    EXPECT_FALSE(PesquisaItemEstoque().has_value());
    EXPECT_TRUE(marcado);
    EXPECT_TRUE(aberta);
    QStringList textos;
    for (const auto& m : dialogos.shown())
        textos << m.text;
    EXPECT_TRUE(textos.contains(u"Nenhum item selecionado."));
}

} // namespace
