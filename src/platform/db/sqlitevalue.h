#pragma once

#include "db/common/declaredtype.h"
#include "db/dataset.h"

#include <QString>
#include <QVariant>

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace kovrel::db {

// Moving values between SQLite and the engine. Dates travel as ISO text,
// an empty text as NULL (Oracle has no empty text).

// The SQLite value in the type it is stored in: qint64, double, QString,
// QByteArray or null.
QVariant columnValue(sqlite3_stmt* stmt, int column);
QVariant argumentValue(sqlite3_value* value);

// `value` as a value of a field or parameter of `type`: ISO text becomes
// QDateTime for date types, numbers become double for Float, text for
// String and Memo, an empty text NULL. A value that does not fit the type
// is returned as is.
QVariant coerceValue(const QVariant& value, FieldType type);

// Binds `value` (of parameter type `type`; Unknown follows the value) at
// 1-based `index`; returns SQLite's result code.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, FieldType type);
void resultValue(sqlite3_context* context, const QVariant& value, FieldType type);

} // namespace kovrel::db
