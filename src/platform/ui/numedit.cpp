/*
 * Handles numbers written with the separators from formatSettings(). The validator limits what can
 * be typed, numberFromText strips the thousands separators and parses the rest, and TNumEdit
 * reformats its text through a mask when editing finishes, emitting valueChanged only when the
 * number differs.
 */
#include "ui/numedit.h"

#include "text/exception.h"
#include "text/format.h"

#include <QRegularExpressionValidator>

namespace kovrel::ui {

QValidator* newNumberValidator(QObject* parent, bool fraction) {
    const auto& fs = text::formatSettings();
    // The separators are escaped, so characters such as '.' match only themselves.
    const QString dec = QRegularExpression::escape(QString(fs.decimalSeparator));
    const QString thou = QRegularExpression::escape(QString(fs.thousandSeparator));
    // Separators may fall anywhere among the digits and there may be one decimal part. With ','
    // for thousands and '.' for decimals, "-1,2,34.5" passes, since the grouping is not checked.
    const QString pattern = fraction ? QStringLiteral("^-?[0-9%1]*(%2[0-9]*)?$").arg(thou, dec)
                                     : QStringLiteral("^-?[0-9%1]*$").arg(thou);
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

double numberFromText(const QString& text) {
    QString t = text.trimmed();
    // Every thousands separator is removed before parsing, wherever it stands.
    t.remove(text::formatSettings().thousandSeparator);
    return text::strToFloat(t);
}

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(newNumberValidator(this));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // When empty text is allowed, it stays empty instead of becoming 0.
        if (emptyAllowed_ && text().trimmed().isEmpty())
            return;
        try {
            // Readable text is rewritten in the mask, for example 1234.5 shown as "1,234.50" with
            // 2 decimals.
            setValue(value());
        } catch (const EConvertError&) {
            // Left as typed; reading value() reports it.
        }
    });
    // The edit starts by showing 0 in the mask.
    setValue(0.0);
}

QString TNumEdit::mask(int decimals) {
    // 2 decimals give "#,##0.00"; 0 or fewer give "#,##0".
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0')
                        : QStringLiteral("#,##0");
}

void TNumEdit::setDecimals(int decimals) {
    // Negative decimals are clamped to 0, and the current text is rewritten at the new decimals.
    decimals_ = qMax(0, decimals);
    reformat();
}

double TNumEdit::value() const {
    const QString t = text().trimmed();
    // Empty text or a lone minus sign reads as 0, not as an error.
    if (t.isEmpty() || t == u"-")
        return 0.0;
    return numberFromText(t);
}

void TNumEdit::setValue(double value) {
    setText(text::formatFloat(mask(decimals_), value));
    // The text is always rewritten, but valueChanged fires only when the number differs from the
    // last one shown.
    if (value != shownValue_) {
        shownValue_ = value;
        emit valueChanged(value);
    }
}

void TNumEdit::reformat() {
    try {
        setValue(value());
    } catch (const EConvertError&) {
        // Text that cannot be read is reset to 0 instead of being left in the old mask.
        setValue(0.0);
    }
}

} // namespace kovrel::ui
