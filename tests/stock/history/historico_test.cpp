// The transfer histories and the transfer dialog driven by hand: clicks on
// the rows and the popup, keys in the edits, the real message boxes.
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "stock/history/uMovInternaItem.h"
#include "stock/history/uMovInternaLocal.h"
#include "stock/support/estoquefixture.h"
#include "stock/transfer/uTransferenciaLocaisArmazenamento.h"
#include "support/userinput.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"

#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using kovrel::testing::click;
using kovrel::testing::clickButton;
using kovrel::testing::ModalScript;
using kovrel::testing::pressKey;
using kovrel::testing::typeText;

namespace {

// CH-1: 100 in A1 and 20 in A2 (both available), 7 in QUA (not available,
// enabled). The user may transfer (level 2) unless a test says otherwise.
class Historico : public EstoqueFixture {
protected:
    Historico() {
        nivelTransferencia = new QAction(fFENK);
        nivelTransferencia->setObjectName(QLatin1String(kItemMenuTransferenciaInterna));
        nivelTransferencia->setProperty("Tag", 2);
    }
    ~Historico() override {
        delete kovrel::ui::Application::instance().forms().find<TfTransferenciaLocaisArmazenamento>(
            QStringLiteral("fTransferenciaLocaisArmazenamento"));
    }

    ModalScript roteiro;
    QAction* nivelTransferencia = nullptr;
};

TEST_F(Historico, TheHeaderShowsTheQuantityAfterATransfer) {
    // The item list stands on the item, with the quantity of its opening.
    kovrel::db::Query& itens = *dmDados->ItensEstoque;
    itens.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    itens.open();
    ASSERT_TRUE(itens.locate(QStringLiteral("CODIE"), QStringLiteral("CH-1")));
    QString antes, depois;
    roteiro.on([&](QWidget& janela) {
        auto& tela = static_cast<TfMovInternaItem&>(janela);
        antes = tela.lquantidade->text();
        kovrel::ui::TDBGrid3D& locais = *tela.dbgQtdadeLocal;
        ASSERT_EQ(locais.cellText(0, 0), u"A1");
        const QPoint a1 = locais.visualRect(locais.model()->index(0, 0)).center();
        click(*locais.viewport(), a1);
        roteiro.on([&](QWidget& d) {
            auto& dialogo = static_cast<TfTransferenciaLocaisArmazenamento&>(d);
            click(*dialogo.neQtdade);
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("3"));
            dialogo.dblcbDestino->setFocus();
            pressKey(Qt::Key_Down); // A1 -> QUA
            ASSERT_EQ(dialogo.dblcbDestino->currentText(), u"QUA");
            roteiro.answer(QStringLiteral("Fechar")); // "Operação realizada."
            click(*dialogo.Button2);
            click(*dialogo.Button1);
        });
        click(*locais.viewport(), a1, Qt::RightButton);
        ASSERT_TRUE(tela.popQtdadeLocal->isVisible());
        click(*tela.popQtdadeLocal,
              tela.popQtdadeLocal->actionGeometry(tela.Transferncia1).center());
        depois = tela.lquantidade->text();
        click(*tela.sb_fechar);
    });
    MostraMovInternaItem(10, QStringLiteral("CH-1"));
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Operação realizada.")});
    EXPECT_EQ(db.scalar("select QUANTIDADE from EMPRESAIE_ARMAZENAMENTO where CODIE = 'CH-1' "
                        "and CODARMAZENAMENTO = 3")
                  .toDouble(),
              10);
    EXPECT_EQ(antes, u"120");
    EXPECT_EQ(depois, u"117");
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u',').toStdString();
}

// An initial date after the final one: one box; once it closes the screen
// is active again (the window back to its start) and the picker has the
// focus; leaving it asks nothing more.
template <class Tela> void umaDataInvalida(ModalScript& roteiro, Tela& tela) {
    const QDate inicio = tela.dtpDataInicial->date();
    const QDate fim = tela.dtpDataFinal->date();
    roteiro.answer(QStringLiteral("Fechar"));
    click(*tela.dtpDataInicial);
    tela.dtpDataInicial->setCurrentSection(QDateTimeEdit::YearSection);
    pressKey(Qt::Key_Up); // a year on: after the final date
    EXPECT_EQ(tela.dtpDataInicial->date(), inicio);
    EXPECT_EQ(tela.dtpDataFinal->date(), fim);
    // The window's focus, given back when it is active again.
    EXPECT_TRUE(tela.focusWidget() == tela.dtpDataInicial ||
                tela.dtpDataInicial->isAncestorOf(tela.focusWidget()));
    click(*tela.dtpDataFinal);
}

TEST_F(Historico, AnInvalidDateGivesOneBoxAndTheScreenIsActiveAgain) {
    const QString texto = QStringLiteral("A data inicial deverá ser menor que a data final.");
    roteiro.on([&](QWidget& janela) {
        auto& tela = static_cast<TfMovInternaItem&>(janela);
        umaDataInvalida(roteiro, tela);
        click(*tela.sb_fechar);
    });
    MostraMovInternaItem(10, QStringLiteral("CH-1"));
    EXPECT_EQ(roteiro.messages(), QStringList{texto});

    roteiro.on([&](QWidget& janela) {
        auto& tela = static_cast<TfMovInternaLocal&>(janela);
        umaDataInvalida(roteiro, tela);
        click(*tela.btFechar);
    });
    MostraMovInternaLocal(1);
    EXPECT_EQ(roteiro.messages(), (QStringList{texto, texto}));
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u',').toStdString();
}

TEST_F(Historico, AUserWhoMayNotTransferIsToldWhenTheDialogOpens) {
    const QString semPermissao =
        QStringLiteral("Usuário sem permissão para transferências internas.");
    for (const int nivel : {1, 2}) {
        SCOPED_TRACE(nivel);
        nivelTransferencia->setProperty("Tag", nivel);
        // The dialog comes up; at level 1 the warning follows over it, and
        // once it is answered the user closes the dialog.
        roteiro.on([&](QWidget& d) {
            if (nivel != 2) {
                EXPECT_TRUE(kovrel::testing::waitFor([&] { return roteiro.remaining() == 0; }));
            }
            click(*static_cast<TfTransferenciaLocaisArmazenamento&>(d).Button1);
        });
        if (nivel != 2)
            roteiro.answer(QStringLiteral("Fechar"));
        TfTransferenciaLocaisArmazenamento& dialogo = TransferenciaLocaisArmazenamento();
        dialogo.RecebeCodigoItem(QStringLiteral("CH-1"), 10);
        dialogo.showModal();
        // Told once, at level 1 only.
        EXPECT_EQ(roteiro.messages(), QStringList{semPermissao});
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
    }
}

} // namespace
