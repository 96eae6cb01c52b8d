/*
 * Drives the manual purchase request dialog with scripted modal answers and checks what it writes
 * in four situations: a stock item with a lead time, an item without one followed by a service
 * step, the three refusals, and a database insert that fails. The fixture's abre queues a handler
 * for the dialog itself and then calls showModal, so the handler runs while the dialog is shown.
 * Searches opened from the dialog are answered by handlers queued just before the click that opens
 * them. Testemunha records the transaction state and the number of request rows at each message
 * box, which is how the tests see that the save was committed before the notice.
 */
#include "dialogosfixture.h"

#include "db/dataset.h"
#include "purchasing/lines/uPesqServicoEtapa.h"
#include "purchasing/requirements/dialogs/uSolicitacaoCompras.h"
#include "stock/search/uPesqItemEstoque.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using kovrel::ui::mrNone;
using kovrel::ui::mrOk;

namespace {

// Notes, at each message box, whether a transaction was open and how many
// requests the database held.
class Testemunha : public kovrel::ui::ScriptedDialogs {
public:
    // Holds a reference to the fixture's database. The fixture builds it from its own db member,
    // which belongs to the base class and so exists before this object.
    explicit Testemunha(kovrel::testing::FixtureDb& db) : db_(db) {}
    // State is sampled before the scripted answer is given, so entry n of emTransacao and pedidos
    // belongs to the n-th message box.
    int message(const kovrel::ui::MessageRequest& request) override {
        emTransacao << dmDados->EmTransacao();
        // Counts item and service requests together, so a test need not know which table was
        // written; seeded rows are included, e.g. one seeded row in each table plus one new
        // request gives 3.
        pedidos << db_.count("PROGRAMACAOCOMPRAS") + db_.count("PROGCOMPRASSERVICO");
        return ScriptedDialogs::message(request);
    }
    QList<bool> emTransacao;
    QList<int> pedidos;

private:
    kovrel::testing::FixtureDb& db_;
};

class Solicitacao : public DialogosFixture {
protected:
    // The stock item search answers with family row f, item row i.
    void escolheItem(int f, int i) {
        // Picks rows by position in each grid; the handler must be queued before btPesq is
        // clicked, because that click opens the search.
        testemunha.answerModal([f, i](QDialog& d) {
            auto& p = dynamic_cast<TfPesqItemEstoque&>(d);
            p.dbgFamilias->selectRow(f);
            p.dbgItensEstoque->selectRow(i);
            p.Button1->click();
            return mrNone;
        });
    }
    void escolheEtapa(const char* codigo) {
        // Finds the step by its code in the search's dataset rather than by row position; a
        // missing code fails the test without stopping it, and OK is still clicked.
        testemunha.answerModal([codigo](QDialog& d) {
            auto& p = dynamic_cast<TfPesqServicoEtapa&>(d);
            EXPECT_TRUE(p.dsServicos()->locate("CODIGO", QString::fromLatin1(codigo)));
            p.findChild<QPushButton*>("btOk")->click();
            return mrNone;
        });
    }
    // Shows the dialog; `f` works on it (and closes it or not).
    int abre(const std::function<void(TfSolicitacaoCompras&)>& f) {
        testemunha.answerModal([&f](QDialog& d) {
            f(dynamic_cast<TfSolicitacaoCompras&>(d));
            return mrNone;
        });
        return dialogo.showModal();
    }
    TfSolicitacaoCompras dialogo;
    Testemunha testemunha{db};
};

// The deadline starts at today; choosing CH-1 moves it to the larger lead time, today plus 12, and
// the tooltip states that figure.
TEST_F(Solicitacao, PedidoDeItemComLeadTimeEGravadoEConfirmadoAntesDoAviso) {
    const int r = abre([this](TfSolicitacaoCompras& d) {
        EXPECT_EQ(d.dePrazo->date(), QDate::currentDate());
        escolheItem(0, 0); // CH-1: suppliers deliver in 12 and 5 days
        d.btPesq->click();
        EXPECT_EQ(d.eCodigo->text(), "CH-1");
        EXPECT_EQ(d.Chave(), 10);
        EXPECT_EQ(d.eDescricao->text(), "Chapa 1 mm");
        EXPECT_EQ(d.dePrazo->date(), QDate::currentDate().addDays(12));
        EXPECT_EQ(d.dePrazo->toolTip(), "Lead time: 12 dias.");
        d.neQtdade->setValue(25);
        d.eEvento->setText("Reposição");
        d.mObs->setPlainText("Comprar já");
        d.btOK->click();
    });
    EXPECT_EQ(r, mrOk);
    ASSERT_EQ(testemunha.shown().size(), 3); // the search, the notice, the dialog
    EXPECT_EQ(testemunha.shown().at(1).text, "Operação realizada com sucesso!");
    // Committed before the notice.
    EXPECT_EQ(testemunha.emTransacao, QList<bool>{false});
    // A single message box was shown, and the database already held the new row (3 rows) when it
    // appeared.
    EXPECT_EQ(testemunha.pedidos, QList<int>{3});
    // Dates come back from the database as text at midnight, so they are compared in that form.
    const QString prazo = QDate::currentDate().addDays(12).toString("yyyy-MM-dd 00:00:00");
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
    // CODPROG 7 is the seeded row, so excluding it leaves only the new request; the typed event
    // text goes to DESCEVENTO, while TIPODOC 'M', LIBERADO 'Não' and the empty ATENDIDAPOR are not
    // typed by the test.
    EXPECT_EQ(db.select("select CODEMPRESA, CODFAMILIA, CODIE, QTDADE, DATA, PRAZO, TIPODOC, "
                        "EVENTOGERADOR, DESCEVENTO, OBS, LIBERADO, ATENDIDAPOR "
                        "from PROGRAMACAOCOMPRAS where CODPROG <> 7"),
              (QList<QVariantList>{{1, 10, "CH-1", 25.0, hoje, prazo, "M", 1, "Reposição",
                                    "Comprar já", "Não", QVariant()}}));
}

// The service case also shows that switching to the service kind clears the chosen item, including
// its key, before the step is searched.
TEST_F(Solicitacao, ItemSemLeadTimeFicaParaHojeSemDicaEServicoVaiParaAsEtapas) {
    abre([this](TfSolicitacaoCompras& d) {
        escolheItem(0, 1); // CH-2: no lead time
        d.btPesq->click();
        EXPECT_EQ(d.eCodigo->text(), "CH-2");
        EXPECT_EQ(d.dePrazo->date(), QDate::currentDate());
        EXPECT_TRUE(d.dePrazo->toolTip().isEmpty());
        // Switching the kind forgets the item.
        d.rbServico->setChecked(true);
        EXPECT_TRUE(d.eCodigo->text().isEmpty());
        EXPECT_TRUE(d.eDescricao->text().isEmpty());
        EXPECT_EQ(d.Chave(), 0);
        // Step SOLD has key 2, which is the value expected in CODETAPA below.
        escolheEtapa("SOLD");
        d.btPesq->click();
        EXPECT_EQ(d.eCodigo->text(), "SOLD");
        EXPECT_EQ(d.eDescricao->text(), "Solda");
        EXPECT_EQ(d.Chave(), 2);
        d.neQtdade->setValue(3);
        d.btOK->click();
    });
    // CODPROG 4 is the seeded service row.
    EXPECT_EQ(db.select("select CODEMPRESA, CODETAPA, QTDADE, TIPODOC from PROGCOMPRASSERVICO "
                        "where CODPROG <> 4"),
              (QList<QVariantList>{{1, 2, 3.0, "M"}}));
    // Only the seeded item row remains, so nothing was written to the item table.
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 1);
}

// Each refusal shows one message and leaves the result at mrNone, so the dialog stays open; Cancel
// then closes it.
TEST_F(Solicitacao, RecusasDeixamODialogoAbertoENadaGravam) {
    struct Caso {
        const char* nome;
        bool escolhe;
        double qtdade;
        int diasPrazo;
        QString texto;
    };
    const QList<Caso> casos{
        {"sem item", false, 5, 0, "Informe o item/serviço!"},
        {"quantidade zero", true, 0, 0, "A quantidade deve ser maior que zero!"},
        {"prazo passado", true, 5, -1, "O prazo deve ser maior ou igual a hoje!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, so messages() holds only that case's refusal.
        testemunha.clear();
        const int r = abre([this, &c](TfSolicitacaoCompras& d) {
            if (c.escolhe) {
                // Item row 1 (CH-2) has no lead time, so the deadline starts at today and only
                // diasPrazo -1 makes it a past date.
                escolheItem(0, 1);
                d.btPesq->click();
            }
            d.neQtdade->setValue(c.qtdade);
            d.dePrazo->setDate(QDate::currentDate().addDays(c.diasPrazo));
            d.btOK->click();
            EXPECT_EQ(d.result(), mrNone);
            d.btCancela->click();
        });
        // Cancel yields a result other than mrOk.
        EXPECT_NE(r, mrOk);
        EXPECT_EQ(testemunha.messages(), QStringList{c.texto});
        // Only the seeded row is present, so none of the refusals wrote anything.
        EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 1);
    }
}

TEST_F(Solicitacao, FalhaDaGravacaoEAvisadaSemSucessoEDesfeita) {
    // The trigger aborts every insert into the item table, so the save fails inside the dialog.
    db.exec("CREATE TRIGGER recusa BEFORE INSERT ON PROGRAMACAOCOMPRAS "
            "BEGIN SELECT RAISE(ABORT, 'pedido recusado'); END;");
    const int r = abre([this](TfSolicitacaoCompras& d) {
        escolheItem(0, 1);
        d.btPesq->click();
        d.neQtdade->setValue(2);
        d.btOK->click();
    });
    // The dialog still closes with mrOk; the failure reaches the user only as a message.
    EXPECT_EQ(r, mrOk);
    QStringList textos;
    for (const auto& m : testemunha.shown())
        textos << m.text;
    // The database's error text is shown in one of the message boxes.
    EXPECT_TRUE(textos.join(" ").contains("pedido recusado"));
    EXPECT_FALSE(textos.contains("Operação realizada com sucesso!"));
    // The transaction opened for the save is not left open, and the row count shows the insert was
    // undone.
    EXPECT_FALSE(dmDados->EmTransacao());
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 1);
}

} // namespace
