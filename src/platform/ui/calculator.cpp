/*
 * Implements the calculator dialog as a small state machine driven by press(). Buttons and
 * keystrokes both end up in press(), which either edits entry_ (the number being typed) or settles
 * an operation. An operator key stores the shown value in accumulator_ and keeps itself in
 * pending_; apply() later combines them with the shown value. show() puts a result on the display
 * and empties entry_, so the next digit starts a new number. A non-finite result sets error_,
 * which blocks every key except C until setValue() clears it.
 */
#include "ui/calculator.h"

#include "text/format.h"
#include "text/formatsettings.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace kovrel::ui {

namespace {

QChar separator() {
    return text::formatSettings().decimalSeparator;
}

} // namespace

Calculator::Calculator(QWidget* parent) : Form(QStringLiteral("Calculator"), parent) {
    auto* grid = new QGridLayout(this);
    display_ = new QLineEdit(this);
    display_->setObjectName(QStringLiteral("Visor"));
    display_->setReadOnly(true);
    display_->setAlignment(Qt::AlignRight);
    display_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(display_, 0, 0, 1, 4);

    // Caption, key, row, column.
    struct Tecla {
        QString caption;
        QChar key;
        int row, column;
    };
    // The separator key follows the module's format settings as they are when the dialog is built.
    const QList<Tecla> teclas = {
        {QStringLiteral("C"), u'C', 1, 0}, {QStringLiteral("←"), u'\b', 1, 1},
        {QStringLiteral("±"), u'~', 1, 2}, {QStringLiteral("/"), u'/', 1, 3},
        {QStringLiteral("7"), u'7', 2, 0}, {QStringLiteral("8"), u'8', 2, 1},
        {QStringLiteral("9"), u'9', 2, 2}, {QStringLiteral("*"), u'*', 2, 3},
        {QStringLiteral("4"), u'4', 3, 0}, {QStringLiteral("5"), u'5', 3, 1},
        {QStringLiteral("6"), u'6', 3, 2}, {QStringLiteral("-"), u'-', 3, 3},
        {QStringLiteral("1"), u'1', 4, 0}, {QStringLiteral("2"), u'2', 4, 1},
        {QStringLiteral("3"), u'3', 4, 2}, {QStringLiteral("+"), u'+', 4, 3},
        {QStringLiteral("0"), u'0', 5, 0}, {QString(separator()), separator(), 5, 1},
        {QStringLiteral("="), u'=', 5, 2},
    };
    for (const Tecla& t : teclas) {
        auto* b = new QPushButton(t.caption, this);
        // No button takes focus or becomes default on focus, so typed keys reach keyPressEvent and
        // Enter always goes to OK.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        const QChar key = t.key;
        connectHandler(b, &QPushButton::clicked, [this, key] { press(key); });
        grid->addWidget(b, t.row, t.column);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btCancelar"));
    grid->addWidget(ok, 6, 0, 1, 2);
    grid->addWidget(cancel, 6, 2, 1, 2);
    connectHandler(ok, &QPushButton::clicked, [this] {
        // OK first finishes any pending operation. If that is a division by zero, the dialog stays
        // open and shows the error.
        press(u'=');
        if (!error_)
            setModalResult(mrOk);
    });
    bindModalResult(cancel, mrCancel);
    setCancelButton(cancel);
    show(0);
}

double Calculator::value() const {
    // During an error, or when the display text does not parse as a number, the value is 0.
    if (error_)
        return 0;
    double v = 0;
    return text::tryStrToFloat(display_->text(), v) ? v : 0;
}

void Calculator::setValue(double value) {
    // Clears any pending operation and error, not just the shown number.
    accumulator_ = 0;
    pending_ = QChar();
    error_ = false;
    show(value);
}

QString Calculator::displayText() const {
    return display_->text();
}

void Calculator::show(double value) {
    entry_.clear();
    if (!std::isfinite(value)) {
        error_ = true;
        display_->setText(QStringLiteral("Erro"));
        return;
    }
    display_->setText(text::floatToStr(value));
}

void Calculator::apply() {
    const double right = value();
    // With nothing pending, the result is simply the shown value.
    double result = right;
    if (pending_ == u'+')
        result = accumulator_ + right;
    else if (pending_ == u'-')
        result = accumulator_ - right;
    else if (pending_ == u'*')
        result = accumulator_ * right;
    else if (pending_ == u'/')
        result = right == 0 ? NAN : accumulator_ / right;
    // A division by zero produced NAN above, and show() turns it into the error state.
    pending_ = QChar();
    show(result);
}

void Calculator::press(QChar key) {
    if (key == u'C') {
        setValue(0);
        return;
    }
    if (error_)
        return; // only C leaves an error
    // A second separator is ignored. A separator typed first becomes '0' plus the separator, e.g.
    // ',' then '5' shows 0,5 when the separator is a comma.
    if (key.isDigit() || key == separator()) {
        if (key == separator() && entry_.contains(separator()))
            return;
        if (entry_.isEmpty() && key == separator())
            entry_ = QStringLiteral("0");
        entry_ += key;
        display_->setText(entry_);
    } else if (key == u'\b') {
        if (!entry_.isEmpty()) {
            entry_.chop(1);
            // Back-space only edits a number being typed. Deleting its last digit shows 0 while
            // entry_ stays empty.
            display_->setText(entry_.isEmpty() ? QStringLiteral("0") : entry_);
        }
    } else if (key == u'~') {
        if (entry_.isEmpty()) {
            // With nothing being typed, the sign change acts directly on the shown result.
            show(-value());
        } else {
            entry_ = entry_.startsWith(u'-') ? entry_.mid(1) : u'-' + entry_;
            display_->setText(entry_);
        }
    } else if (key == u'+' || key == u'-' || key == u'*' || key == u'/') {
        // Operators chain left to right. For 2 + 3 *, the '*' first applies + to give 5, which
        // becomes the left operand, so 2 + 3 * 4 = ends at 20. An operator pressed straight after
        // another only replaces pending_.
        if (!pending_.isNull() && !entry_.isEmpty())
            apply();
        if (error_)
            return;
        accumulator_ = value();
        pending_ = key;
        entry_.clear();
    } else if (key == u'=') {
        // '=' clears pending_, so pressing it again repeats nothing.
        if (!pending_.isNull())
            apply();
        entry_.clear();
    }
}

bool Calculator::execute(const QString& title, double& value) {
    Calculator c;
    c.setWindowTitle(title);
    c.setValue(value);
    // Cancel or the close box returns false and leaves the caller's value untouched.
    if (c.showModal() != mrOk)
        return false;
    value = c.value();
    return true;
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    if (event->key() == Qt::Key_Backspace) {
        press(u'\b');
    } else if (event->key() == Qt::Key_Delete) {
        press(u'C');
    } else if (t.size() == 1 && (t[0].isDigit() || QStringLiteral("+-*/=").contains(t[0]))) {
        press(t[0]);
    } else if (t == u"," || t == u".") {
        press(separator());
    } else {
        // Other keys, such as Enter and Escape, go to Form and so reach the default and cancel
        // buttons.
        Form::keyPressEvent(event);
    }
}

} // namespace kovrel::ui
