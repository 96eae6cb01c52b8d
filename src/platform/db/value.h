#pragma once

#include "db/common/fieldtype.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kovrel::db {

// Conversions of a database value (a null QVariant is NULL) with the
// original's field rules, shared by fields and parameters.
bool isNullValue(const QVariant& value);
QString valueAsString(const QVariant& value, FieldType type); // dates in the short date format
qint64 valueAsInteger(const QVariant& value);                 // EConvertError on non-numbers
double valueAsFloat(const QVariant& value);                   // NULL gives 0
QDateTime valueAsDateTime(const QVariant& value);
bool isDateType(FieldType type);
// The text shown for a value of a field of that type: through `mask` for
// numbers (FormatFloat) and dates (FormatDateTime), else valueAsString.
QString displayTextOf(FieldType type, const QVariant& value, const QString& mask);

// The ISO text dates are stored and bound as: "YYYY-MM-DD HH:MM:SS".
QString toIsoText(const QDateTime& value);
// Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; an invalid QDateTime else.
QDateTime fromIsoText(const QString& text);

// A stored date read once into numbers, so that a column of dates is
// parsed without building a QDateTime (and its time-zone look-up) per
// value: the Julian day and milliseconds of the day, or the day alone.
struct IsoStamp {
    qint64 julianDay = 0;
    int msecs = 0;
    bool dateOnly = false;
};
// Reads the two ISO forms, digits and separators exactly; false else.
bool parseIsoStamp(const char* text, qsizetype size, IsoStamp* stamp);
bool parseIsoStamp(QStringView text, IsoStamp* stamp);
// The QDateTime fromIsoText gives for the stamp's text.
QDateTime stampDateTime(const IsoStamp& stamp);

} // namespace kovrel::db
