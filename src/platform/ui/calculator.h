#pragma once

#include "ui/form.h"

#include <QString>

class QLineEdit;

namespace kovrel::ui {

// The calculator dialog: digits, the module's decimal separator, the four
// operations, "=", sign change, back-space and clear, by button or key.
// Operations apply in the order typed (2 + 3 * 4 = 20), as a desk
// calculator does. OK hands back the number shown (pending operation
// applied); Cancel or the close box leaves the caller's value alone.
class Calculator : public Form {
    Q_OBJECT
public:
    explicit Calculator(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    // The text shown ("12,5"; "Erro" after a division by zero).
    QString displayText() const;

    // One key of the calculator: '0'-'9', the decimal separator, + - * /,
    // '=', 'C' (clear), '\b' (back-space), '~' (sign change).
    void press(QChar key);

    // Shows a calculator titled Title with Value modally; true and Value
    // replaced on OK.
    static bool execute(const QString& title, double& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show(double value);
    void apply();

    QLineEdit* display_ = nullptr;
    QString entry_;          // the number being typed; empty: the display's value
    double accumulator_ = 0; // left operand
    QChar pending_;          // operation waiting for its right operand
    bool error_ = false;
};

} // namespace kovrel::ui
