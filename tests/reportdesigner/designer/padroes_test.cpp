// The "Padrão" button of each area: "Sim" restores the area's defaults,
// "Não" changes nothing.
#include "designerfixture.h"

#include "ui/checklist.h"
#include "ui/updownedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using kovrel::ui::UpDownEdit;

// One row of the table that SimRestauraNaoMantem walks: `botao` is the object name of the area's
// defaults button, `muda` moves the area off its defaults and `padrao` checks them. `muda` must
// change at least one property that `padrao` reads, or the ASSERT_FALSE in the test stops the loop
// at that row.
struct Padrao {
    const char* botao;
    int mensagem;
    // Leaves the area away from its defaults.
    std::function<void(QWidget&)> muda;
    // True when the area shows its defaults.
    std::function<bool(QWidget&)> padrao;
};

// Shorthand for `controle` that takes a C string, so names must be Latin-1. A missing control is
// recorded as a test failure and comes back as null.
template <class T> T* c(QWidget& d, const char* nome) {
    return controle<T>(d, QLatin1String(nome));
}

// Reads the palette role the designer uses for the area's colour: Base for a line edit's text area
// and Window for any other widget. It uses the same choice as `vermelho`, so a colour set there
// reads back as not white here.
bool branco(QWidget* w) {
    return w->palette().color(qobject_cast<QLineEdit*>(w) ? QPalette::Base : QPalette::Window) ==
           QColor(Qt::white);
}

// Gives every named box the same state through setChecked, which emits no clicked signal the way a
// user's click would.
void marca(QWidget& d, std::initializer_list<const char*> caixas, bool ligado) {
    for (const char* nome : caixas)
        c<QCheckBox>(d, nome)->setChecked(ligado);
}

// Compares each box in turn with the flag at the same position and returns false at the first
// mismatch, so `estados` needs one entry per name. For example, {"checkSupCol", "checkInfCol"}
// with {false, true} holds only when Sup is off and Inf is on.
bool marcadas(QWidget& d, std::initializer_list<const char*> caixas, QList<bool> estados) {
    int i = 0;
    for (const char* nome : caixas)
        if (c<QCheckBox>(d, nome)->isChecked() != estados[i++])
            return false;
    return true;
}

// Paints the role that `branco` reads, so the area's background stops counting as white.
void vermelho(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(qobject_cast<QLineEdit*>(w) ? QPalette::Base : QPalette::Window, Qt::red);
    w->setPalette(p);
}

// Function-local static, built on the first call and kept for the program's life. Its lambdas
// capture nothing and act only on the designer passed to them.
const QList<Padrao>& padroes() {
    static const QList<Padrao> tabela = {
        {"btPadraoCab", 9,
         [](QWidget& d) {
             c<QLabel>(d, "pnRazaoSocial")->setFont(QFont(QStringLiteral("Courier"), 20));
             // The net effect with the next line is Sup off and NaoUsar and Dir on, three
             // departures from the expected {true, true, false, false, false, false}.
             marca(d, {"checkSupCabPag", "checkNaoUsarCabPag", "checkDirCabPag"}, true);
             c<QCheckBox>(d, "checkSupCabPag")->setChecked(false);
             c<UpDownEdit>(d, "edBordaCabPag")->setText(QStringLiteral("4"));
             vermelho(c<QWidget>(d, "edFundoCab"));
         },
         [](QWidget& d) {
             const QFont f = c<QLabel>(d, "pnRazaoSocial")->font();
             // The header defaults are a 10-point bold company-name label, Sup and Inf borders on,
             // the others off, border width "1" and a white background.
             return f.pointSize() == 10 && f.bold() &&
                    marcadas(d,
                             {"checkSupCabPag", "checkInfCabPag", "checkEsqCabPag",
                              "checkDirCabPag", "checkNaoUsarCabPag", "checkNaoUsarLogo"},
                             {true, true, false, false, false, false}) &&
                    c<UpDownEdit>(d, "edBordaCabPag")->text() == QLatin1String("1") &&
                    branco(c<QWidget>(d, "edFundoCab"));
         }},
        {"btPadraoCol", 10,
         [](QWidget& d) {
             c<QLabel>(d, "pnTitCol")->setFont(QFont(QStringLiteral("Courier"), 20));
             marca(d, {"checkSupCol"}, true);
             c<UpDownEdit>(d, "edBordaCol")->setText(QStringLiteral("3"));
             vermelho(c<QWidget>(d, "edFundoCol"));
         },
         [](QWidget& d) {
             // The column-title defaults are a 10-point font, only the lower border on, width "1"
             // and a white background.
             return c<QLabel>(d, "pnTitCol")->font().pointSize() == 10 &&
                    marcadas(d, {"checkSupCol", "checkInfCol"}, {false, true}) &&
                    c<UpDownEdit>(d, "edBordaCol")->text() == QLatin1String("1") &&
                    branco(c<QWidget>(d, "edFundoCol"));
         }},
        {"btPadraoDados", 11,
         [](QWidget& d) {
             c<QLabel>(d, "laAuxDados")->setFont(QFont(QStringLiteral("Courier"), 20));
             marca(d, {"checkEsqDados"}, true);
             vermelho(c<QWidget>(d, "edFundoDados"));
         },
         [](QWidget& d) {
             // The data band's defaults are an 8-point font, no left border and a white
             // background.
             return c<QLabel>(d, "laAuxDados")->font().pointSize() == 8 &&
                    marcadas(d, {"checkEsqDados"}, {false}) &&
                    branco(c<QWidget>(d, "edFundoDados"));
         }},
        {"btPadraoRodape", 12,
         [](QWidget& d) {
             c<QLineEdit>(d, "edHora")->setFont(QFont(QStringLiteral("Courier"), 20));
             marca(d, {"checkNaoUsarRodape", "checkInfRodape"}, true);
             c<QCheckBox>(d, "checkHora")->setChecked(false);
         },
         [](QWidget& d) {
             // The footer defaults are an 8-point italic time field and only the upper border on,
             // with "NaoUsar" off.
             return c<QLineEdit>(d, "edHora")->font().pointSize() == 8 &&
                    c<QLineEdit>(d, "edHora")->font().italic() &&
                    marcadas(d, {"checkNaoUsarRodape", "checkInfRodape", "checkSupRodape"},
                             {false, false, true});
         }},
        {"btPadraoRodaGrupo1", 14,
         [](QWidget& d) {
             marca(d, {"checkUsarSubTot1", "checkInfRodaGrupo1"}, true);
             c<UpDownEdit>(d, "edBordaRodaGrupo1")->setText(QStringLiteral("5"));
         },
         [](QWidget& d) {
             // Subtotal 1's defaults are subtotals off, upper border only and border width "1".
             return marcadas(d, {"checkUsarSubTot1", "checkInfRodaGrupo1", "checkSupRodaGrupo1"},
                             {false, false, true}) &&
                    c<UpDownEdit>(d, "edBordaRodaGrupo1")->text() == QLatin1String("1");
         }},
        {"btPadraoPagina", 15,
         [](QWidget& d) {
             // Written with a comma as the decimal mark, the same form the predicate compares
             // against.
             c<QLineEdit>(d, "edMargemSup")->setText(QStringLiteral("30,00"));
             // Indexes 1 and 3 only need to differ from the defaults. The predicate compares the
             // shown texts "Retrato" and "A4", not indexes.
             c<QComboBox>(d, "cbOrientacao")->setCurrentIndex(1);
             c<QComboBox>(d, "cbTamPag")->setCurrentIndex(3);
             marca(d, {"checkPaginaSup"}, true);
         },
         [](QWidget& d) {
             // Not a new report's margins: 20/10/20/10.
             return c<QLineEdit>(d, "edMargemSup")->text() == QLatin1String("20,00") &&
                    c<QLineEdit>(d, "edMargemInf")->text() == QLatin1String("10,00") &&
                    c<QLineEdit>(d, "edMargemEsq")->text() == QLatin1String("20,00") &&
                    c<QLineEdit>(d, "edMargemDir")->text() == QLatin1String("10,00") &&
                    c<QComboBox>(d, "cbOrientacao")->currentText() == QLatin1String("Retrato") &&
                    c<QComboBox>(d, "cbTamPag")->currentText() == QLatin1String("A4") &&
                    marcadas(d, {"checkPaginaSup"}, {false});
         }},
        {"btPadraoSumario", 16,
         [](QWidget& d) {
             // Turning on "checkSumario" and the right border departs from the summary defaults,
             // which also expect the upper border on and a 10-point total label.
             marca(d, {"checkSumario", "checkDirSumario"}, true);
             c<QLabel>(d, "laAuxTotalGeral")->setFont(QFont(QStringLiteral("Courier"), 20));
         },
         [](QWidget& d) {
             return c<QLabel>(d, "laAuxTotalGeral")->font().pointSize() == 10 &&
                    marcadas(d, {"checkSumario", "checkDirSumario", "checkSupSumario"},
                             {false, false, true});
         }},
    };
    return tabela;
}

using Padroes = DesignerFixture;

// Each area is checked in three steps: after `muda` the area is off its defaults, "Não" on the
// confirmation leaves it as it is, and "Sim" brings back exactly what `padrao` checks.
TEST_F(Padroes, SimRestauraNaoMantem) {
    TfoCfgRelat& d = designerAvulso();
    for (const Padrao& p : padroes()) {
        // Failures inside the loop carry the button's name, which tells the seven rows apart.
        SCOPED_TRACE(p.botao);
        p.muda(d);
        // ASSERT ends the whole test here, so a row whose change did not take cannot later pass
        // the "Não" check trivially.
        ASSERT_FALSE(p.padrao(d));
        // Dropping the dialogs of earlier rows lets the count below see only this row's two
        // confirmations.
        dialogos.clear();
        // The answer is queued before the click, so the confirmation that the click opens is
        // answered with it.
        dialogos.answerButton(QStringLiteral("Não"));
        c<QPushButton>(d, p.botao)->click();
        EXPECT_FALSE(p.padrao(d));
        dialogos.answerButton(QStringLiteral("Sim"));
        c<QPushButton>(d, p.botao)->click();
        EXPECT_TRUE(p.padrao(d));
        // One confirmation per click. Index 1 is the dialog answered with "Sim".
        ASSERT_EQ(dialogos.shown().size(), 2);
        EXPECT_EQ(dialogos.shown()[1].caption, QStringLiteral("Confirmação"));
    }
}

// With group level 1 on column 0, that column is held out of the field list. "Sim" on the group
// header's defaults turns the level off, clears its column and gives the column back.
TEST_F(Padroes, CabecalhoDoGrupoDevolveAColunaRetirada) {
    TfoCfgRelat& d = designerAvulso();
    auto* usar = c<QCheckBox>(d, "checkUsarGrupo1");
    auto* grupo = c<QComboBox>(d, "cbAgrupGrupo1");
    auto* campos = c<kovrel::ui::CheckListBox>(d, "lbCampos");
    usar->click();
    grupo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted here to run the handler
    // that a user's choice would run.
    emit grupo->activated(0);
    c<QCheckBox>(d, "checkUsarSubTot1")->setChecked(true);
    // Precondition: column 0 is held out of the field list while the group uses it.
    ASSERT_FALSE(campos->isChecked(0));

    dialogos.answerButton(QStringLiteral("Não"));
    c<QPushButton>(d, "btPadraoCabGrupo1")->click();
    // "Não" leaves the group in use and the column still held out.
    EXPECT_TRUE(usar->isChecked());
    EXPECT_FALSE(campos->isChecked(0));

    dialogos.answerButton(QStringLiteral("Sim"));
    c<QPushButton>(d, "btPadraoCabGrupo1")->click();
    EXPECT_FALSE(usar->isChecked());
    EXPECT_FALSE(c<QCheckBox>(d, "checkUsarSubTot1")->isChecked());
    // -1 means the combo box shows no column at all.
    EXPECT_EQ(grupo->currentIndex(), -1);
    EXPECT_TRUE(campos->isChecked(0));
    // Three flags for the three columns of the invoice query (customer, date, value), all shown
    // again.
    EXPECT_EQ(ColunasMarcadas, (QStringList{"1", "1", "1"}));
    const QFont f = c<QLabel>(d, "laAuxTitCabGrupo1")->font();
    EXPECT_TRUE(f.bold() && f.italic());
    EXPECT_EQ(f.pointSize(), 10);
}

} // namespace
