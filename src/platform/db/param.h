#pragma once

#include "db/dataset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <deque>

namespace kovrel::db {

enum class ParamDirection { Input, Output, InputOutput, Result };

// One parameter of a query or a stored routine: name, direction, type and
// value. Types: String (text), Integer, Float, DateTime, Memo, Unknown
// (set from the first value given). A cleared parameter is NULL; an
// empty text is NULL too, as in Oracle.
class Param {
public:
    explicit Param(QString name, ParamDirection direction = ParamDirection::Input,
                   FieldType type = FieldType::Unknown);

    const QString& name() const { return name_; }
    ParamDirection direction() const { return direction_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType type) { type_ = type; }

    // True once a value (NULL included) has been given.
    bool isBound() const { return bound_; }
    // NULL, or an empty text (Oracle has no empty text).
    bool isNull() const;
    const QVariant& value() const { return value_; }
    // Any value; the type follows the value when it is still Unknown.
    void setValue(const QVariant& value);

    void setAsString(const QString& value);
    void setAsMemo(const QString& value);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsDateTime(const QDateTime& value);
    void setAsDate(const QDate& value); // midnight
    void clear();                       // NULL, keeping the type

    QString asString() const;
    qint64 asInteger() const; // raises EConvertError on text that is not a number
    double asFloat() const;   // NULL gives 0
    QDateTime asDateTime() const;

private:
    QString name_;
    ParamDirection direction_;
    FieldType type_;
    QVariant value_;
    bool bound_ = false;
};

// The parameters of a query or routine, found by name ignoring case.
class Params {
public:
    int count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int index) { return items_.at(static_cast<size_t>(index)); }
    const Param& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }

    Param* findParam(const QString& name);
    const Param* findParam(const QString& name) const;
    // Raises DatabaseError ("Parâmetro 'x' não encontrado") when missing.
    Param& paramByName(const QString& name);
    const Param& paramByName(const QString& name) const;

    Param& add(const QString& name, ParamDirection direction = ParamDirection::Input,
               FieldType type = FieldType::Unknown);
    void clear() { items_.clear(); }
    // Copies the values of same-named parameters of `other` (a query keeps
    // its values when its text changes).
    void assignValues(const Params& other);

private:
    std::deque<Param> items_; // stable addresses
};

} // namespace kovrel::db
