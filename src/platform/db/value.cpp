#include "db/value.h"

#include "text/format.h"

#include <QFileInfo>
#include <ctime>

namespace kovrel::db {

namespace {

// While TZ is unset the C library reads the zone file again (at least a
// stat of it) on every conversion of a local time, and a date read from
// the database is one such conversion: reading dates cost several times
// what it costs with TZ set. Naming the file it would read makes it read
// it once. Done as the library loads, before the program starts threads
// that might read the environment; a TZ of the user's is left alone.
[[maybe_unused]] const bool zoneFileReadOnce = [] {
    static const char localtime[] = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(localtime)))
        return false;
    qputenv("TZ", QByteArray(":") + localtime);
    tzset();
    return true;
}();

} // namespace

bool isNullValue(const QVariant& value) {
    return value.isNull() || !value.isValid();
}

bool isDateType(FieldType type) {
    return type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time;
}

QString toIsoText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

template <typename Char> bool parseStamp(const Char* p, qsizetype size, IsoStamp* stamp) {
    if (size != 19 && size != 10)
        return false;
    const auto number = [p](int from, int digits, int* out) {
        int n = 0;
        for (int i = from; i < from + digits; ++i) {
            const int c = static_cast<int>(p[i]);
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + (c - '0');
        }
        *out = n;
        return true;
    };
    int y, mo, d;
    if (!number(0, 4, &y) || p[4] != '-' || !number(5, 2, &mo) || p[7] != '-' ||
        !number(8, 2, &d) || !QDate::isValid(y, mo, d) || y == 0)
        return false;
    stamp->julianDay = QDate(y, mo, d).toJulianDay();
    stamp->dateOnly = size == 10;
    stamp->msecs = 0;
    if (stamp->dateOnly)
        return true;
    int h, mi, s;
    if (p[10] != ' ' || !number(11, 2, &h) || p[13] != ':' || !number(14, 2, &mi) || p[16] != ':' ||
        !number(17, 2, &s) || !QTime::isValid(h, mi, s))
        return false;
    stamp->msecs = ((h * 60 + mi) * 60 + s) * 1000;
    return true;
}

QDateTime slowIsoText(const QString& text) {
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

} // namespace

bool parseIsoStamp(const char* text, qsizetype size, IsoStamp* stamp) {
    return parseStamp(text, size, stamp);
}

bool parseIsoStamp(QStringView text, IsoStamp* stamp) {
    return parseStamp(text.utf16(), text.size(), stamp);
}

QDateTime stampDateTime(const IsoStamp& stamp) {
    const QDate date = QDate::fromJulianDay(stamp.julianDay);
    if (stamp.dateOnly)
        return date.startOfDay();
    const QTime time = QTime::fromMSecsSinceStartOfDay(stamp.msecs);
    const QDateTime dt(date, time);
    if (dt.isValid() && dt.time() == time)
        return dt;
    // A local time the clock skipped (summer time began: in Brazil at
    // midnight) is read with the offset in force before the change, as
    // mktime reads it: the day's midnight is the day's first instant,
    // 01:00, and no stored date goes missing.
    const QDateTime dayBefore(date.addDays(-1), time);
    if (dayBefore.isValid() && dayBefore.time() == time)
        return dayBefore.addSecs(24 * 60 * 60);
    return slowIsoText(QStringLiteral("%1 %2").arg(date.toString(QStringLiteral("yyyy-MM-dd")),
                                                   time.toString(QStringLiteral("HH:mm:ss"))));
}

QDateTime fromIsoText(const QString& text) {
    IsoStamp stamp;
    if (parseIsoStamp(text, &stamp))
        return stampDateTime(stamp);
    return slowIsoText(text);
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

QString displayTextOf(FieldType type, const QVariant& v, const QString& mask) {
    if (isNullValue(v))
        return {};
    if (!mask.isEmpty()) {
        if (isNumericType(type))
            return text::formatFloat(mask, valueAsFloat(v));
        if (isDateType(type))
            return text::formatDateTime(mask, valueAsDateTime(v));
    }
    return valueAsString(v, type);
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
