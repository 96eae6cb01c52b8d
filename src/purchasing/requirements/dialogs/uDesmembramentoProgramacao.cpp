/*
 * Asks for the quantity of one part of a split. The constructor sets the edit's decimal places
 * from the system setting and watches its key releases through the event filter. While the user
 * types, a leading minus is taken out so the part stays positive. "Ok" stores the value and closes
 * with mrOk.
 */
#include "purchasing/requirements/dialogs/uDesmembramentoProgramacao.h"

#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/format.h"
#include "ui/numedit.h"
#include "ui_uDesmembramentoProgramacao.h"

#include <QEvent>
#include <QPushButton>

TFDesmembramentoProgramacao::TFDesmembramentoProgramacao(QWidget* parent)
    : Form(QStringLiteral("FDesmembramentoProgramacao"), parent),
      ui_(new Ui::TFDesmembramentoProgramacao) {
    ui_->setupUi(this);
    neqtdade = ui_->neqtdade;
    btOk = ui_->btOk;
    const int casas = ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0;
    // Decimal places outside 1..4, or 0 when ConfigSistema is missing, fall back to 2; a setting
    // of 6 gives 2, a setting of 3 gives 3.
    neqtdade->setDecimals(casas >= 1 && casas <= 4 ? casas : 2);
    neqtdade->installEventFilter(this);
    connectHandler(btOk, &QPushButton::clicked, [this] { btOkClick(); });
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TFDesmembramentoProgramacao::~TFDesmembramentoProgramacao() = default;

bool TFDesmembramentoProgramacao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == neqtdade && event->type() == QEvent::KeyRelease)
        neqtdadeKeyUp();
    return Form::eventFilter(watched, event);
}

void TFDesmembramentoProgramacao::neqtdadeKeyUp() {
    // A part is never negative: the minus goes, and the text stays as
    // typed, with the caret where it was, so typing goes on ("-10" is 10).
    // Reformatting here would take the rest of the number away.
    double valor = 0;
    const QString texto = neqtdade->text();
    // Only text that starts with '-' and whose rest, with the dots taken out, parses as a number
    // is changed; "-abc" or a lone "-" stays as it is.
    if (!texto.startsWith(QLatin1Char('-')) ||
        !kovrel::text::tryStrToFloat(texto.mid(1).remove(QLatin1Char('.')), valor))
        return;
    const int cursor = neqtdade->cursorPosition();
    neqtdade->setText(texto.mid(1));
    // The caret goes back one place for the removed character, never below 0.
    neqtdade->setCursorPosition(qMax(0, cursor - 1));
}

void TFDesmembramentoProgramacao::btOkClick() {
    // Stored before the modal result is set, so Quantidade() holds it once showModal returns.
    Quantidade_ = neqtdade->value();
    setModalResult(kovrel::ui::mrOk);
}
