#pragma once

#include "db/dataset.h"

#include <QByteArray>
#include <QVariant>
#include <vector>

struct sqlite3_stmt;

namespace kovrel::db {

// The rows of a query result as SQLite gave them, kept compactly: a kind
// byte and eight bytes per cell, texts and blobs in one UTF-8 arena.
// Values become QVariants only when read, so a large result costs little
// more than its bytes, and dates of date columns are parsed once, into
// numbers, while fetching.
class ResultStore {
public:
    void reset(int columns);
    void clear() { reset(0); }

    // Appends the statement's current row; `dateColumns` marks the
    // columns whose ISO texts are read as dates.
    void appendRow(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns);

    // Gives back what the growing buffers reserved beyond the last row.
    void finish();

    int rowCount() const { return rows_; }
    // The value in the type it is stored in (qint64, double, QString,
    // QByteArray, null), or QDateTime for a date read while fetching.
    QVariant value(int row, int column) const;

    // The field type of an expression column, from its values: integer,
    // float or date when every value is one, else a string as wide as its
    // longest value.
    FieldType inferType(int column, int* size, bool readDates = true) const;
    // Reads the ISO texts of a column as dates (for an inferred type).
    void parseDates(int column);

private:
    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Stamp, StampDate };
    struct Column {
        std::vector<quint8> kinds;
        std::vector<qint64> payload; // number, double bits, stamp, or arena offset
    };

    qint64 addBytes(const char* data, int size);
    QByteArray bytesAt(qint64 offset) const;

    std::vector<Column> columns_;
    QByteArray arena_; // per text: 4-byte length, then the bytes
    int rows_ = 0;
};

} // namespace kovrel::db
