#include "ui/numedit.h"

#include "text/exception.h"
#include "text/format.h"

#include <QRegularExpressionValidator>

namespace kovrel::ui {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto& fs = text::formatSettings();
    // Digits, the separators, one leading minus.
    const QString dec = QRegularExpression::escape(QString(fs.decimalSeparator));
    const QString thou = QRegularExpression::escape(QString(fs.thousandSeparator));
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^-?[0-9%1]*(%2[0-9]*)?$").arg(thou, dec)), this));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (emptyAllowed_ && text().trimmed().isEmpty())
            return;
        try {
            setValue(value());
        } catch (const EConvertError&) {
            // Left as typed; reading value() reports it.
        }
    });
    setValue(0.0);
}

QString TNumEdit::mask(int decimals) {
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, u'0')
                        : QStringLiteral("#,##0");
}

void TNumEdit::setDecimals(int decimals) {
    decimals_ = qMax(0, decimals);
    reformat();
}

double TNumEdit::value() const {
    const auto& fs = text::formatSettings();
    QString t = text().trimmed();
    t.remove(fs.thousandSeparator);
    if (t.isEmpty() || t == u"-")
        return 0.0;
    return text::strToFloat(t);
}

void TNumEdit::setValue(double value) {
    setText(text::formatFloat(mask(decimals_), value));
    if (value != shownValue_) {
        shownValue_ = value;
        emit valueChanged(value);
    }
}

void TNumEdit::reformat() {
    try {
        setValue(value());
    } catch (const EConvertError&) {
        setValue(0.0);
    }
}

} // namespace kovrel::ui
