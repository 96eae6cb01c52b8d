/*
 * Configures a frameless line edit once from the field type, giving it a number validator, a date
 * mask or a length limit. startWith loads the value and records the shown text, which lets
 * changed() tell whether the user edited the cell. value() turns the typed text back into the
 * field's value.
 */
#include "ui/gridcelleditor.h"

#include "db/value.h"
#include "text/format.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"

namespace kovrel::ui {

namespace {

bool isInteger(db::FieldType type) {
    switch (type) {
    case db::FieldType::Smallint:
    case db::FieldType::Integer:
    case db::FieldType::Word:
    case db::FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

} // namespace

GridCellEditor::GridCellEditor(db::FieldType type, int size, QWidget* parent)
    : QLineEdit(parent), type_(type) {
    setFrame(false);
    if (db::isNumericType(type)) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Decimals are allowed only for non-integer numeric types.
        setValidator(newNumberValidator(this, !isInteger(type)));
    } else if (isDate()) {
        // The "; " suffix makes unfilled positions show as spaces, so an erased date still
        // displays its slashes.
        setInputMask(QStringLiteral("99/99/9999; "));
    } else if (type == db::FieldType::String && size > 0) {
        // A size of zero or less keeps QLineEdit's default length limit.
        setMaxLength(size);
    }
}

bool GridCellEditor::isDate() const {
    return type_ == db::FieldType::Date || type_ == db::FieldType::DateTime;
}

void GridCellEditor::startWith(const QVariant& value) {
    if (db::isNullValue(value))
        setText(QString());
    else if (isDate())
        setText(text::dateToStr(db::valueAsDateTime(value).date()));
    else
        setText(db::valueAsString(value, type_));
    // What the mask shows is what is compared when the cell closes.
    start_ = displayText();
    selectAll();
}

bool GridCellEditor::changed() const {
    return displayText() != start_;
}

QVariant GridCellEditor::value() const {
    const QString typed = displayText();
    if (isDate()) {
        const QDate date = TDateEdit::parse(typed);
        // A blank or impossible date becomes a null value, and a valid one becomes midnight on
        // that day.
        return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant();
    }
    if (!db::isNumericType(type_))
        return typed;
    // Blank or whitespace-only text is stored as null instead of zero.
    if (typed.trimmed().isEmpty())
        return {};
    if (isInteger(type_)) {
        QString digits = typed.trimmed();
        // With "." as the thousands separator, "1.234" becomes "1234" before conversion.
        digits.remove(text::formatSettings().thousandSeparator);
        return text::strToInt64(digits);
    }
    return numberFromText(typed);
}

} // namespace kovrel::ui
