#pragma once

#include <QLineEdit>

class QValidator;

namespace kovrel::ui {

// Typing a number with the module's separators: digits, thousands
// separators, one decimal separator (when `fraction`), one leading minus.
// Letters and anything else are refused as they are typed.
QValidator* newNumberValidator(QObject* parent, bool fraction = true);
// The number of typed text: thousands separators are ignored. Raises
// EConvertError on text that is not a number (the empty text included).
double numberFromText(const QString& text);

// The numeric edit: right-aligned, the module's decimal and thousands
// separators, a number of decimals set at run time. The shown text is
// the value formatted "#,##0.00" (as many zeros as decimals); typed text
// is re-formatted when editing ends.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);

    // The value of the text (typed or formatted): thousands separators are
    // ignored, empty text is 0. Raises EConvertError on text that is not a
    // number.
    double value() const;
    void setValue(double value);

    // Whether a text the user emptied stays empty when the edit is left
    // (for a form that tells "no quantity" from 0); off by default, when
    // leaving it shows 0.
    bool emptyAllowed() const { return emptyAllowed_; }
    void setEmptyAllowed(bool allowed) { emptyAllowed_ = allowed; }

    // The mask for a number of decimals: "#,##0" or "#,##0.00...".
    static QString mask(int decimals);

signals:
    void valueChanged(double value);

private:
    void reformat();

    int decimals_ = 2;
    double shownValue_ = 0.0; // the value last formatted
    bool emptyAllowed_ = false;
};

} // namespace kovrel::ui
