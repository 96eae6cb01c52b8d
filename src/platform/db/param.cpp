/*
 * Holds named query and routine parameters. Each Param keeps a type, a QVariant value and a flag
 * saying whether any value has been given; Params keeps them in a deque and finds them by name,
 * ignoring case. The setAs* setters force the type, while setValue infers it only while it is
 * still Unknown. The as* readers convert through the shared value helpers.
 */
#include "db/param.h"

#include "db/common/errors.h"
#include "db/value.h"

namespace kovrel::db {

Param::Param(QString name, ParamDirection direction, FieldType type)
    : name_(std::move(name)), direction_(direction), type_(type) {}

// Bool counts as Integer; any type not listed, text included, falls back to String.
static FieldType typeOfValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

bool Param::isNull() const {
    if (isNullValue(value_))
        return true;
    return value_.typeId() == QMetaType::QString && value_.toString().isEmpty();
}

void Param::setValue(const QVariant& value) {
    // A NULL never fixes the type, so a later non-null value can still set it.
    if (type_ == FieldType::Unknown && !isNullValue(value))
        type_ = typeOfValue(value);
    value_ = value;
    bound_ = true;
}

void Param::setAsString(const QString& value) {
    type_ = FieldType::String;
    value_ = value;
    bound_ = true;
}

void Param::setAsMemo(const QString& value) {
    type_ = FieldType::Memo;
    value_ = value;
    bound_ = true;
}

void Param::setAsInteger(qint64 value) {
    type_ = FieldType::Integer;
    value_ = value;
    bound_ = true;
}

void Param::setAsFloat(double value) {
    type_ = FieldType::Float;
    value_ = value;
    bound_ = true;
}

void Param::setAsDateTime(const QDateTime& value) {
    type_ = FieldType::DateTime;
    // An invalid date-time is stored as NULL.
    value_ = value.isValid() ? QVariant(value) : QVariant();
    bound_ = true;
}

void Param::setAsDate(const QDate& value) {
    // startOfDay gives midnight in local time; an invalid date becomes NULL.
    setAsDateTime(value.isValid() ? value.startOfDay() : QDateTime());
}

void Param::clear() {
    value_ = QVariant();
    // bound_ stays true: a cleared parameter counts as given, with the value NULL.
    bound_ = true;
}

QString Param::asString() const {
    return valueAsString(value_, type_);
}

qint64 Param::asInteger() const {
    return valueAsInteger(value_);
}

double Param::asFloat() const {
    return valueAsFloat(value_);
}

QDateTime Param::asDateTime() const {
    return valueAsDateTime(value_);
}

// --------------------------------------------------------------- Params

Param* Params::findParam(const QString& name) {
    // A linear search. add does not reject duplicate names, so the first match wins.
    for (Param& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param* Params::findParam(const QString& name) const {
    // The const overload reuses the non-const search and modifies nothing through it.
    return const_cast<Params*>(this)->findParam(name);
}

Param& Params::paramByName(const QString& name) {
    if (Param* p = findParam(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

const Param& Params::paramByName(const QString& name) const {
    return const_cast<Params*>(this)->paramByName(name);
}

Param& Params::add(const QString& name, ParamDirection direction, FieldType type) {
    // The deque keeps references to earlier parameters valid as new ones are added.
    return items_.emplace_back(name, direction, type);
}

void Params::assignValues(const Params& other) {
    for (Param& p : items_) {
        const Param* o = other.findParam(p.name());
        // Unbound parameters of other are skipped, and this one keeps its value. The type is
        // copied first, so setValue infers a type only when other's type is Unknown.
        if (o && o->isBound()) {
            p.setDataType(o->dataType());
            p.setValue(o->value());
        }
    }
}

} // namespace kovrel::db
