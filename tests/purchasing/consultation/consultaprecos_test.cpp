// The price consultation screen and its item dialog, offscreen.
#include "consultafixture.h"

#include "db/query.h"
#include "purchasing/consultation/uConsultaPrecos.h"
#include "purchasing/consultation/uIncItemCotar.h"
#include "services/uErro.h"
#include "stock/search/uPesqItemEstoque.h"
#include "support/doubles_log.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui/richedit.h"
#include "ui/scripteddialogs.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

using kovrel::ui::mrNone;
using kovrel::ui::mrYes;

namespace {

// Dialogs here are scripted: an answer is queued before the action that opens the modal it
// answers.
class Tela : public ConsultaFixture {
protected:
    using ConsultaFixture::item;
    // The messages dialogos has shown so far, in the order they were shown.
    QStringList mensagens() const { return dialogos.messages(); }
    // Each grid row becomes its column 0 and column 2 text joined by a space. The tests only check
    // how many rows there are.
    static QStringList codigos(const TfConsultaPrecos& t) {
        QStringList c;
        for (int r = 0; r < t.dbgItensCotar->rowCount(); ++r)
            c << t.dbgItensCotar->cellText(r, 0) + " " + t.dbgItensCotar->cellText(r, 2);
        return c;
    }
    // Opens the screen; `f` works on it before it is closed with "&Cancelar".
    void abre(const std::function<void(TfConsultaPrecos&)>& f) {
        // f is captured by reference. That holds because AbreConsultaPrecos runs the modal screen
        // before abre returns, and btCancelar then closes it.
        dialogos.answerModal([&](QDialog& d) {
            auto& t = dynamic_cast<TfConsultaPrecos&>(d);
            f(t);
            t.btCancelar->click();
            return mrNone;
        });
        AbreConsultaPrecos();
    }
    // The item dialog answered by `f` (which presses OK itself).
    void item(const std::function<void(TfIncItemCotar&)>& f) {
        // f is copied, because this answer runs later, when the screen opens the item dialog from
        // sbNovo or a menu action.
        dialogos.answerModal([f](QDialog& d) {
            f(dynamic_cast<TfIncItemCotar&>(d));
            return mrNone;
        });
    }
    kovrel::ui::ScriptedDialogs dialogos;
};

TEST_F(Tela, IncluiAlteraRecusaEscolheFornecedoresGuardaObsEImprime) {
    abre([&](TfConsultaPrecos& t) {
        EXPECT_TRUE(t.sbNovo->isEnabled());
        // Alterar has no row to work on while the list is empty.
        EXPECT_FALSE(t.mnAlterar->isEnabled()); // empty list
        // One by code.
        item([](TfIncItemCotar& d) {
            EXPECT_FALSE(d.rbServico->isVisible());
            d.eCodigo->setText("CH-1");
            // eCodigoExit is called directly to run the code look-up that leaving the field would
            // run; it fills the description.
            d.eCodigoExit();
            EXPECT_EQ(d.eDescricao->text(), "Chapa 1 mm");
            d.neQtdade->setValue(4);
            d.btOK->click();
        });
        t.sbNovo->click();
        // One through the search.
        item([](TfIncItemCotar& d) {
            d.btPesq->click();
            d.neQtdade->setValue(50);
            d.btOK->click();
        });
        // This answer is queued after the item dialog's answer, because the search dialog only
        // opens from that dialog's btPesq.
        dialogos.answerModal([](QDialog& f) {
            auto& p = dynamic_cast<TfPesqItemEstoque&>(f);
            p.dbgFamilias->selectRow(0);
            p.dbgItensEstoque->selectRow(0); // AA-1
            p.Button1->click();
            return mrNone;
        });
        t.mnIncluir->trigger();
        EXPECT_EQ(codigos(t).size(), 2);
        // The included row becomes current, so the next mnAlterar works on AA-1.
        EXPECT_EQ(t.dbgItensCotar->cellText(t.dbgItensCotar->currentRow(), 0), "AA-1");
        // Alter: only the quantity can change.
        item([](TfIncItemCotar& d) {
            EXPECT_FALSE(d.eCodigo->isEnabled());
            EXPECT_FALSE(d.btPesq->isEnabled());
            EXPECT_EQ(d.eCodigo->text(), "AA-1");
            d.neQtdade->setValue(60);
            d.btOK->click();
        });
        // AA-1's quantity goes from 50 to 60, as the database check after closing shows.
        t.mnAlterar->trigger();
        // A duplicate is refused and leaves the list as it was.
        item([](TfIncItemCotar& d) {
            d.eCodigo->setText("CH-1");
            d.eCodigoExit();
            d.neQtdade->setValue(9);
            d.btOK->click();
        });
        // The refused CH-1 with quantity 9 never reaches the table; CH-1 stays at 4.
        t.sbNovo->click();
        EXPECT_TRUE(mensagens().contains("Item já está na lista de material a consultar."));
        // Suppliers: on CH-1, Aços comes marked; add Ferragens (502) too.
        t.qItensCotar->locate("CODIE", "CH-1");
        ASSERT_EQ(t.lbdisponiveis->count(), 2);
        t.lbdisponiveis->item(1)->setSelected(true);
        // NoUpdate puts the focus on entry 0 without changing the selection. The include button
        // moves nothing when no entry has the focus.
        t.lbdisponiveis->setCurrentItem(t.lbdisponiveis->item(0), QItemSelectionModel::NoUpdate);
        t.btIncluirSelecionados->click();
        EXPECT_EQ(t.lbUtilizados->count(), 2);
        t.wpObs->editor()->setPlainText("Prazo de entrega: 10 dias");
    });
    EXPECT_FALSE(mensagens().contains("Erro"));
    // Leaving with Cancelar still keeps the list and stores one observation row for user 1.
    EXPECT_EQ(db.select("select CODIE, QTDADE from TEMP_ITENSCOTAR order by CODIE"),
              (QList<QVariantList>{{"AA-1", 60.0}, {"CH-1", 4.0}}));
    EXPECT_EQ(db.count("TEMP_OBSCONSULTAPRECO", "CODUSUARIO = 1"), 1);

    // Reopened: the observation is back, no supplier chosen; print.
    kovrel::testing::DoublesLog log;
    abre([&](TfConsultaPrecos& t) {
        EXPECT_EQ(t.wpObs->plainText().trimmed(), "Prazo de entrega: 10 dias");
        // Chosen suppliers are not kept between openings; only the items and the observation are.
        EXPECT_EQ(t.lbUtilizados->count(), 0);
        t.qItensCotar->locate("CODIE", "CH-1");
        t.lbdisponiveis->item(1)->setSelected(true);
        t.lbdisponiveis->setCurrentItem(t.lbdisponiveis->item(0), QItemSelectionModel::NoUpdate);
        t.btIncluirSelecionados->click();
        // A Yes is queued before the print, so the prompt it raises is accepted.
        dialogos.answer(mrYes);
        t.sbImprimir->click();
    });
    const auto chamadas = log.calls();
    // There is one call per chosen supplier, in list order. Aços is linked to both items and 502
    // only to CH-1, so their sheets have 2 lines and 1 line.
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[0].args["fornecedor"]["Fantasia"].toString(), "Aços");
    EXPECT_EQ(chamadas[0].args["mail"]["EmailDestino"].toString(), "vendas@acos.com.br");
    EXPECT_EQ(chamadas[0].args["linhas"].toArray().size(), 2); // CH-1 and AA-1
    EXPECT_EQ(chamadas[1].args["mail"]["EmailDestino"].toString(), "contato@ferragens-sp.com.br");
    EXPECT_EQ(chamadas[1].args["linhas"].toArray().size(), 1); // CH-1
    EXPECT_TRUE(chamadas[0].args["obs"].toString().contains("Prazo de entrega: 10 dias"));

    // "Excluir Todos" empties the list and the observation.
    abre([&](TfConsultaPrecos& t) {
        dialogos.answer(mrYes);
        t.mnExcluirTodos->trigger();
        EXPECT_EQ(t.dbgItensCotar->rowCount(), 0);
        EXPECT_TRUE(t.wpObs->plainText().trimmed().isEmpty());
        EXPECT_FALSE(t.mnExcluirTodos->isEnabled());
    });
    EXPECT_EQ(db.count("TEMP_ITENSCOTAR"), 0);
}

TEST_F(Tela, SomenteConsultaDesabilitaAlteracoesMasGuardaObs) {
    item(10, "CH-1", 4);
    // With menu level 1 the screen opens for consulting only.
    nivel(1);
    abre([&](TfConsultaPrecos& t) {
        for (QAction* a : {t.mnIncluir, t.mnAlterar, t.mnExcluir, t.mnExcluirTodos, t.mnConsIncluir,
                           t.mnConsExcluir})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(t.sbNovo->isEnabled());
        EXPECT_FALSE(t.sbExcluir->isEnabled());
        // Moving suppliers still works, and the button is enabled because Aços is marked.
        EXPECT_TRUE(t.btIncluirSelecionados->isEnabled()); // Aços is marked
        t.wpObs->editor()->setPlainText("Só leitura");
        // The handler checks the right again.
        EXPECT_THROW(t.ExcluiTudo(), Erro);
    });
    EXPECT_EQ(db.count("TEMP_ITENSCOTAR"), 1);
    // The item survives, and the observation is still stored at level 1.
    EXPECT_EQ(db.count("TEMP_OBSCONSULTAPRECO"), 1);
}

TEST_F(Tela, ImprimirListaVaziaSoMensagem2) {
    kovrel::testing::DoublesLog log;
    // Printing an empty list only shows a message and never calls the print library.
    abre([&](TfConsultaPrecos& t) { t.sbImprimir->click(); });
    EXPECT_EQ(mensagens(), QStringList{"Nenhum item selecionado para ser cotado."});
    EXPECT_TRUE(log.calls().isEmpty());
}

TEST_F(Tela, DialogoDoItemValidaEAjustaDecimais) {
    // The dialog is built on its own here, not opened through the screen.
    TfIncItemCotar d;
    // Each pair maps CasasDecimaisQtdade to the quantity editor's decimals: 0 gives 2, 2, 3 and 6
    // are kept, and 7 falls back to 2.
    const struct { int casas, decimais; } casos[] = {{0, 2}, {2, 2}, {3, 3}, {6, 6}, {7, 2}};
    for (const auto& c : casos) {
        config.CasasDecimaisQtdade = c.casas;
        d.AtribuiModo("I");
        // mrCancel is queued, so showModal returns right after its setup and the decimals can be
        // read.
        dialogos.answerModal(kovrel::ui::mrCancel);
        d.showModal();
        EXPECT_EQ(d.neQtdade->decimals(), c.decimais) << c.casas;
    }
    // This answers the showModal further down, after the last AtribuiModo("I").
    item([](TfIncItemCotar& f) {
        f.eCodigo->setText("   ");
        // A code of only blanks is cleared and looked up nowhere, so OK then asks for the item
        // data.
        f.eCodigoExit(); // blanks: cleared, no look-up
        f.btOK->click(); // message 1
        f.eCodigo->setText("XX-0");
        f.eCodigoExit(); // message 3
        f.eCodigo->setText("ZZ-9");
        f.eCodigoExit();
        // ZZ-9 is found even though it has no supplier, but quantity 0 is refused.
        f.btOK->click(); // quantity 0: message 2
        // A refused OK leaves the dialog open, so Cancelar ends it with mrCancel.
        EXPECT_TRUE(f.isVisible());
        f.btCancelar->click();
    });
    d.AtribuiModo("I");
    EXPECT_EQ(d.showModal(), kovrel::ui::mrCancel);
    EXPECT_EQ(mensagens(),
              (QStringList{"Preencha os dados do item a cotar. Use o botão de pesquisa '...' !",
                           "Item inativo ou não cadastrado no sistema.",
                           "A quantidade deve ser maior que 0 (zero)!"}));
}

} // namespace

namespace {

// The last purchases show their date whole in its column.
TEST_F(Tela, UltimasComprasMostramADataInteira) {
    item(10, "CH-1", 4);
    // Supplier 501 made one purchase of CH-1, dated 2026-03-10, which is the date the grid must
    // show.
    db.insert("NOTACOMPRA", {{"CODEMPRESA", 1},
                             {"CODPESSOA", 501},
                             {"NUMSERIE", "1"},
                             {"NUMNOTA", 77},
                             {"DATA", kovrel::testing::date("2026-03-10")},
                             {"CODMOEDANOTA", 1}});
    db.insert("ITENSNOTACOMPRA", {{"CODEMPRESA", 1},
                                  {"CODPESSOA", 501},
                                  {"NUMSERIE", "1"},
                                  {"NUMNOTA", 77},
                                  {"SEQUENCIA", 1},
                                  {"CODFAMILIA", 10},
                                  {"CODIE", "CH-1"},
                                  {"QTDADE", 4},
                                  {"PRECOUNIT", 12.5}});
    abre([&](TfConsultaPrecos& t) {
        // The screen is shown so the grid lays out its column widths.
        t.show();
        kovrel::ui::TDBGrid3D& g = *t.dbgUltimasCompras;
        ASSERT_EQ(g.rowCount(), 1);
        const QString data = g.cellText(0, 0);
        EXPECT_EQ(data, "10/03/2026");
        // The column must fit the drawn date plus at least 4 pixels.
        EXPECT_GE(g.columnWidth(0), g.fontMetrics().horizontalAdvance(data) + 4);
    });
}

} // namespace
