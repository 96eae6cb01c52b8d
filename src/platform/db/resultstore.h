#pragma once

#include "db/dataset.h"
#include "db/packedints.h"

#include <QByteArray>
#include <QVariant>
#include <vector>

struct sqlite3_stmt;

namespace kovrel::db {

// The rows of a query result as SQLite gave them, kept compactly column
// by column: the kind of a cell once per column (per cell only where a
// column mixes kinds), numbers packed to the bytes they need, texts and
// blobs as UTF-8 in the column's own arena, a text that repeats stored
// once. Values become QVariants only when read, so a large result costs
// little more than its distinct bytes, and dates of date columns are
// parsed once, into numbers, while fetching.
class ResultStore {
public:
    void reset(int columns);
    void clear() { reset(0); }

    // Appends the statement's current row; `dateColumns` marks the
    // columns whose ISO texts are read as dates.
    void appendRow(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns);

    // The field type of an expression column, from its values: integer,
    // float or date when every value is one, else a string as wide as its
    // longest value. Before finish().
    FieldType inferType(int column, int* size, bool readDates = true) const;
    // Reads the ISO texts of a column as dates (for an inferred type).
    // Before finish().
    void parseDates(int column);

    // Packs what was fetched; the rows are read from then on.
    void finish();

    int rowCount() const { return rows_; }
    // The value in the type it is stored in (qint64, double, QString,
    // QByteArray, null), or QDateTime for a date read while fetching.
    QVariant value(int row, int column) const;

    // The bytes the rows hold once finished.
    size_t bytes() const;

private:
    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Stamp, StampDate, Unset, Mixed };

    // Finds a text already in a column's arena, so that a repeated value
    // is kept once. Gives up on a column whose texts hardly repeat.
    struct TextIndex {
        std::vector<quint32> table; // arena offset + 1; 0 is free
        size_t used = 0;
        size_t seen = 0;
        bool off = false;
    };

    struct Column {
        Kind kind = Unset;          // of every cell, or Mixed
        std::vector<quint8> kinds;  // per cell, once the column is Mixed
        std::vector<qint64> loaded; // number, double bits, stamp or arena offset
        PackedInts payload;         // `loaded`, packed by finish()
        QByteArray arena;           // per text: 4-byte length, then the bytes
        TextIndex index;            // while fetching
    };

    void setKind(Column& c, Kind kind);
    static Kind kindAt(const Column& c, int row);
    static qint64 payloadAt(const Column& c, int row);
    static qint64 addBytes(Column& c, const char* data, int size);
    static QByteArray bytesAt(const Column& c, qint64 offset);

    std::vector<Column> columns_;
    int rows_ = 0;
};

} // namespace kovrel::db
