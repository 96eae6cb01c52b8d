#include "db/value.h"

#include "text/format.h"

namespace kovrel::db {

bool isNullValue(const QVariant& value) {
    return value.isNull() || !value.isValid();
}

bool isDateType(FieldType type) {
    return type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time;
}

QString toIsoText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime fromIsoText(const QString& text) {
    if (text.size() == 19) {
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return dt;
    }
    if (text.size() == 10) {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d.startOfDay();
    }
    return {};
}

QString valueAsString(const QVariant& v, FieldType type) {
    if (isNullValue(v))
        return {};
    if (isDateType(type) || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDateTime dt = valueAsDateTime(v);
        if (type == FieldType::Date)
            return text::dateToStr(dt.date());
        if (type == FieldType::Time)
            return text::formatDateTime(text::formatSettings().longTimeFormat, dt);
        return text::dateTimeToStr(dt);
    }
    if (v.typeId() == QMetaType::Double || type == FieldType::Float ||
        type == FieldType::Currency) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return text::floatToStr(d);
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

qint64 valueAsInteger(const QVariant& v) {
    if (isNullValue(v))
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
        return text::roundHalfEven(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    default:
        return text::strToInt64(v.toString());
    }
}

double valueAsFloat(const QVariant& v) {
    if (isNullValue(v))
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toDouble();
    case QMetaType::QDateTime:
        return text::toDelphiDateTime(v.toDateTime());
    case QMetaType::QDate:
        return text::toDelphiDateTime(v.toDate().startOfDay());
    default:
        return text::strToFloat(v.toString());
    }
}

QDateTime valueAsDateTime(const QVariant& v) {
    if (isNullValue(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::Double:
        return text::fromDelphiDateTime(v.toDouble());
    default: {
        const QString s = v.toString();
        // Stored dates are ISO text; anything else is read as the user would type it.
        const QDateTime iso = fromIsoText(s);
        if (iso.isValid())
            return iso;
        const QDateTime qtIso = QDateTime::fromString(s, Qt::ISODate);
        if (qtIso.isValid())
            return qtIso;
        return text::strToDateTime(s);
    }
    }
}

} // namespace kovrel::db
