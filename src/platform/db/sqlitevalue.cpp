/*
 * Converts values in both directions between SQLite and QVariant. Columns and function arguments
 * are read through one switch on SQLite's storage type. coerceValue then reshapes a value to a
 * declared FieldType, and the value is either bound as a statement parameter or returned as a
 * function result. Dates leave as ISO text and become QDateTime again only through coerceValue;
 * empty text goes out as NULL on both outgoing paths.
 */
#include "db/sqlitevalue.h"

#include "db/value.h"

#include <sqlite3.h>

namespace kovrel::db {

// Only the callable for the branch the storage type picks is invoked, so each SQLite accessor runs
// at most once and no value is converted to a type it is not stored as. NULL and any other type
// code give an invalid QVariant.
static QVariant fromSqlite(int type, auto integer, auto real, auto text, auto blob) {
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(integer()));
    case SQLITE_FLOAT:
        return QVariant(real());
    case SQLITE_TEXT:
        return QVariant(text());
    case SQLITE_BLOB:
        return QVariant(blob());
    default:
        return {};
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column) {
    return fromSqlite(
        sqlite3_column_type(stmt, column), [&] { return sqlite3_column_int64(stmt, column); },
        [&] { return sqlite3_column_double(stmt, column); },
        [&] {
            // The text accessor runs before the byte count, so the count measures the UTF-8 text
            // just produced. Passing the length keeps embedded NUL characters instead of stopping
            // at the first one.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
        },
        [&] {
            // A zero-length blob may yield a null pointer; with a size of 0 the QByteArray comes
            // out empty either way.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return QByteArray(p, sqlite3_column_bytes(stmt, column));
        });
}

// Same conversion as columnValue, applied to an argument of an application-defined SQL function.
QVariant argumentValue(sqlite3_value* value) {
    return fromSqlite(
        sqlite3_value_type(value), [&] { return sqlite3_value_int64(value); },
        [&] { return sqlite3_value_double(value); },
        [&] {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return QString::fromUtf8(p, sqlite3_value_bytes(value));
        },
        [&] {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
            return QByteArray(p, sqlite3_value_bytes(value));
        });
}

static bool isIntegerType(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Smallint || type == FieldType::Word ||
           type == FieldType::AutoInc;
}

// Null and empty text leave first, so each later branch sees a non-empty value. For an Integer
// field, double 3.0 becomes qint64 3, while 3.5 passes through as 3.5.
QVariant coerceValue(const QVariant& value, FieldType type) {
    if (isNullValue(value))
        return {};
    const int id = value.typeId();
    if (id == QMetaType::QString && value.toString().isEmpty())
        return {}; // Oracle has no empty text
    if (isDateType(type)) {
        if (id == QMetaType::QString) {
            // ISO text that does not parse stays text rather than becoming an invalid date.
            const QDateTime dt = fromIsoText(value.toString());
            if (dt.isValid())
                return dt;
        }
        return value;
    }
    if (type == FieldType::Float || type == FieldType::Currency) {
        // LongLong 7 given to a Currency field becomes 7.0.
        if (id == QMetaType::LongLong)
            return static_cast<double>(value.toLongLong());
        return value;
    }
    if (isIntegerType(type)) {
        if (id == QMetaType::Double) {
            const double d = value.toDouble();
            // The round trip through qint64 keeps only whole numbers: 3.0 gives 3, and 2.5 is
            // returned unchanged.
            if (d == static_cast<double>(static_cast<qint64>(d)))
                return static_cast<qint64>(d);
        }
        return value;
    }
    if (type == FieldType::String || type == FieldType::Memo) {
        // Numbers bound for text fields become their text, so 12 becomes "12"; other types fall
        // through unchanged.
        if (id == QMetaType::LongLong || id == QMetaType::Double)
            return value.toString();
    }
    return value;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes of each text or blob. The local QByteArrays holding
// them die when the function returns.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, FieldType type) {
    if (isNullValue(value))
        return sqlite3_bind_null(stmt, index);
    const int id = value.typeId();
    // With no declared type, the variant's own type picks one: Bool becomes Integer, QDate becomes
    // DateTime, and anything unlisted becomes String.
    if (type == FieldType::Unknown) {
        if (id == QMetaType::QDateTime || id == QMetaType::QDate)
            type = FieldType::DateTime;
        else if (id == QMetaType::Double || id == QMetaType::Float)
            type = FieldType::Float;
        else if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
                 id == QMetaType::ULongLong || id == QMetaType::Bool)
            type = FieldType::Integer;
        else if (id == QMetaType::QByteArray)
            type = FieldType::Blob;
        else
            type = FieldType::String;
    }
    if (isDateType(type)) {
        const QDateTime dt = valueAsDateTime(value);
        // A date that cannot be read binds NULL instead of failing.
        if (!dt.isValid())
            return sqlite3_bind_null(stmt, index);
        const QByteArray iso = toIsoText(dt).toUtf8();
        return sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
    }
    if (isIntegerType(type) || type == FieldType::Boolean)
        return sqlite3_bind_int64(stmt, index, valueAsInteger(value));
    if (type == FieldType::Float || type == FieldType::Currency)
        return sqlite3_bind_double(stmt, index, valueAsFloat(value));
    if (type == FieldType::Blob || type == FieldType::Bytes) {
        const QByteArray b = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    const QByteArray text = value.toString().toUtf8();
    // Empty text binds NULL, the same as coerceValue produces.
    if (text.isEmpty())
        return sqlite3_bind_null(stmt, index);
    return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Here `type` matters only for dates. Every other value takes its SQLite type from the variant, so
// an Integer-typed QString still returns text and Bool returns 0 or 1.
void resultValue(sqlite3_context* context, const QVariant& value, FieldType type) {
    if (isNullValue(value))
        return sqlite3_result_null(context);
    if (isDateType(type) || value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = valueAsDateTime(value);
        if (!dt.isValid())
            return sqlite3_result_null(context);
        const QByteArray iso = toIsoText(dt).toUtf8();
        return sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_result_int64(context, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_result_double(context, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return sqlite3_result_blob(context, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        if (text.isEmpty())
            return sqlite3_result_null(context);
        return sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace kovrel::db
