/*
 * Holds query rows column by column. Each cell is a Kind plus a 64-bit payload: the integer, the
 * double's bits, an encoded date stamp, or an offset into the column's arena, where texts and
 * blobs sit behind a 4-byte length. The calls run reset(), then appendRow() for each fetched row,
 * then inferType() and parseDates() on the unpacked payloads, then finish(), which packs them and
 * drops the text index; value() works both before and after finish(). While rows are appended, a
 * per-column hash table lets a repeated text share one arena entry until the column proves mostly
 * distinct.
 */
#include "db/resultstore.h"

#include "db/value.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace kovrel::db {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;
// A column's texts are looked up until this many have been seen with
// fewer than half of them repeats.
constexpr size_t kIndexTrial = 4096;

// Counts milliseconds from the start of the Julian day count: julianDay 2 with msecs 1000 encodes
// as 172801000. Whether a stamp is date-only is kept in the Kind, not here.
qint64 encodeStamp(const IsoStamp& s) {
    return s.julianDay * kMsecsPerDay + s.msecs;
}

// This reverses encodeStamp: 172801000 gives julianDay 2 and msecs 1000.
IsoStamp decodeStamp(qint64 value, bool dateOnly) {
    IsoStamp s;
    s.julianDay = value / kMsecsPerDay;
    s.msecs = static_cast<int>(value % kMsecsPerDay);
    s.dateOnly = dateOnly;
    return s;
}

size_t hashOf(const char* data, int size) {
    return qHash(QByteArrayView(data, size));
}

} // namespace

void ResultStore::reset(int columns) {
    columns_.clear();
    columns_.resize(static_cast<size_t>(columns));
    rows_ = 0;
}

ResultStore::Kind ResultStore::kindAt(const Column& c, int row) {
    return c.kind == Mixed ? Kind(c.kinds[static_cast<size_t>(row)]) : c.kind;
}

// Before finish() the payloads are in `loaded`; finish() empties it, so later reads go to the
// packed payload.
qint64 ResultStore::payloadAt(const Column& c, int row) {
    const size_t r = static_cast<size_t>(row);
    return r < c.loaded.size() ? c.loaded[r] : c.payload.at(r);
}

// The kind of the cell being appended (row rows_).
void ResultStore::setKind(Column& c, Kind kind) {
    // Called before rows_ counts the new cell. A column keeps one kind until a cell differs; then
    // the earlier rows_ cells are filled in with the old kind. Example: Integer for three rows and
    // then a NULL gives kinds [Integer, Integer, Integer, Null] and the column becomes Mixed.
    if (c.kind == kind)
        return;
    if (c.kind == Unset) {
        c.kind = kind;
        return;
    }
    if (c.kind != Mixed) {
        c.kinds.assign(static_cast<size_t>(rows_), c.kind);
        c.kind = Mixed;
    }
    c.kinds.push_back(kind);
}

// Uses open addressing with linear probing over a power-of-two table that starts at 64 slots. A
// slot holds an arena offset plus one, so zero means empty. A match returns the earlier offset and
// stores nothing new.
qint64 ResultStore::addBytes(Column& c, const char* data, int size) {
    TextIndex& index = c.index;
    const size_t hash = hashOf(data, size);
    if (!index.off) {
        ++index.seen;
        if (!index.table.empty()) {
            const size_t mask = index.table.size() - 1;
            for (size_t i = hash & mask; index.table[i] != 0; i = (i + 1) & mask) {
                const char* there = c.arena.constData() + index.table[i] - 1;
                qint32 length;
                // memcpy is used because a length prefix can sit at any offset in the arena.
                std::memcpy(&length, there, sizeof length);
                if (length == size && std::memcmp(there + sizeof length, data, size_t(size)) == 0)
                    return index.table[i] - 1;
            }
        }
    }
    const qint64 offset = c.arena.size();
    const qint32 length = size;
    c.arena.append(reinterpret_cast<const char*>(&length), sizeof length);
    c.arena.append(data, size);
    if (index.off)
        return offset;
    // After 4096 lookups, if more than half of them were new texts (for example 3000 stored),
    // indexing stops for this column and the table is freed.
    if (index.seen >= kIndexTrial && index.used * 2 > index.seen) {
        index = TextIndex{{}, 0, 0, true}; // mostly distinct: not worth looking up
        return offset;
    }
    // Slots are 32-bit and hold the offset plus one, so a larger arena can no longer be indexed.
    if (c.arena.size() > qint64(UINT32_MAX) - 1) {
        index = TextIndex{{}, 0, 0, true};
        return offset;
    }
    // The table grows before it would pass half full, and each stored text is read back from the
    // arena to be rehashed.
    if ((index.used + 1) * 2 > index.table.size()) {
        std::vector<quint32> grown(std::max<size_t>(64, index.table.size() * 2), 0);
        const size_t mask = grown.size() - 1;
        for (const quint32 slot : index.table) {
            if (slot == 0)
                continue;
            const QByteArray text = bytesAt(c, slot - 1);
            size_t i = hashOf(text.constData(), int(text.size())) & mask;
            while (grown[i] != 0)
                i = (i + 1) & mask;
            grown[i] = slot;
        }
        index.table.swap(grown);
    }
    const size_t mask = index.table.size() - 1;
    size_t i = hash & mask;
    while (index.table[i] != 0)
        i = (i + 1) & mask;
    index.table[i] = quint32(offset + 1);
    ++index.used;
    return offset;
}

// The result points into the arena without copying, so it is valid only until the arena changes;
// value() converts texts and copies blobs before returning.
QByteArray ResultStore::bytesAt(const Column& c, qint64 offset) {
    qint32 length = 0;
    std::memcpy(&length, c.arena.constData() + offset, sizeof length);
    return QByteArray::fromRawData(c.arena.constData() + offset + sizeof length, length);
}

// Each cell is read by SQLite's storage class, and a NULL keeps kind Null with payload 0. A text
// in a marked date column that parses as an ISO stamp is stored as a stamp, not as text.
void ResultStore::appendRow(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns) {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        Column& c = columns_[static_cast<size_t>(i)];
        Kind kind = Null;
        qint64 payload = 0;
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            kind = Integer;
            payload = sqlite3_column_int64(stmt, i);
            break;
        case SQLITE_FLOAT: {
            kind = Real;
            const double d = sqlite3_column_double(stmt, i);
            std::memcpy(&payload, &d, sizeof d);
            break;
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            const int n = sqlite3_column_bytes(stmt, i);
            IsoStamp stamp;
            if (dateColumns[static_cast<size_t>(i)] && parseIsoStamp(p, n, &stamp)) {
                kind = stamp.dateOnly ? StampDate : Stamp;
                payload = encodeStamp(stamp);
            } else {
                kind = Text;
                payload = addBytes(c, p, n);
            }
            break;
        }
        case SQLITE_BLOB:
            kind = Blob;
            payload = addBytes(c, static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                               sqlite3_column_bytes(stmt, i));
            break;
        default:
            break;
        }
        setKind(c, kind);
        c.loaded.push_back(payload);
    }
    ++rows_;
}

void ResultStore::finish() {
    for (Column& c : columns_) {
        // A column that only looked mixed (dates read from its texts).
        if (c.kind == Mixed && std::all_of(c.kinds.begin(), c.kinds.end(),
                                           [&](quint8 k) { return k == c.kinds[0]; })) {
            c.kind = c.kinds.empty() ? Null : Kind(c.kinds[0]);
            c.kinds.clear();
        }
        c.kinds.shrink_to_fit();
        // `loaded` is then swapped with an empty vector to free its memory; parseDates writes
        // `loaded` directly, so it must run before this.
        c.payload.pack(c.loaded);
        std::vector<qint64>().swap(c.loaded);
        c.arena.squeeze();
        c.index = TextIndex{};
    }
}

size_t ResultStore::bytes() const {
    size_t total = sizeof *this + columns_.capacity() * sizeof(Column);
    for (const Column& c : columns_)
        total += c.kinds.capacity() + c.loaded.capacity() * sizeof(qint64) + c.payload.bytes() +
                 size_t(c.arena.capacity()) + c.index.table.capacity() * sizeof(quint32);
    return total;
}

// An out-of-range cell gives a null QVariant. A blob is copied so the value does not point into
// the arena.
QVariant ResultStore::value(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= static_cast<int>(columns_.size()))
        return {};
    const Column& c = columns_[static_cast<size_t>(column)];
    const qint64 payload = payloadAt(c, row);
    switch (const Kind kind = kindAt(c, row)) {
    case Integer:
        return QVariant(payload);
    case Real: {
        double d;
        std::memcpy(&d, &payload, sizeof d);
        return QVariant(d);
    }
    case Text:
        return QVariant(QString::fromUtf8(bytesAt(c, payload)));
    case Blob: {
        const QByteArray raw = bytesAt(c, payload);
        return QVariant(QByteArray(raw.constData(), raw.size()));
    }
    case Stamp:
    case StampDate:
        return stampDateTime(decodeStamp(payload, kind == StampDate));
    default:
        return {};
    }
}

// Integers still count as numbers, stamps still count as dates, and a text counts as a date only
// if fromIsoText reads it. The order of precedence is blob, integer, float, date, then string.
// Example: values 1 and 2.5 give Float; 7 and "abc" give a String of size 3; a column of only
// NULLs gives a String of size 1.
FieldType ResultStore::inferType(int column, int* size, bool readDates) const {
    const Column& c = columns_[static_cast<size_t>(column)];
    bool anyValue = false, allInteger = true, allNumber = true, allDate = readDates,
         anyBlob = false;
    int longest = 0;
    for (int r = 0; r < rows_; ++r) {
        const Kind kind = kindAt(c, r);
        if (kind == Null)
            continue;
        anyValue = true;
        switch (kind) {
        case Integer:
            allDate = false;
            break;
        case Real:
            allInteger = allDate = false;
            break;
        case Blob:
            anyBlob = true;
            allInteger = allNumber = allDate = false;
            break;
        case Stamp:
        case StampDate:
            allInteger = allNumber = false;
            break;
        default: {
            const QString s = QString::fromUtf8(bytesAt(c, payloadAt(c, r)));
            longest = std::max(longest, int(s.size()));
            allInteger = allNumber = false;
            if (allDate && !fromIsoText(s).isValid())
                allDate = false;
        }
        }
    }
    *size = 0;
    if (anyBlob)
        return FieldType::Blob;
    if (anyValue && allInteger)
        return FieldType::Integer;
    if (anyValue && allNumber)
        return FieldType::Float;
    if (anyValue && allDate)
        return FieldType::DateTime;
    // Text of an expression, or only NULLs: as wide as its longest value.
    *size = std::max(longest, 1);
    return FieldType::String;
}

// Must run before finish(), since it rewrites `loaded` directly. The first converted cell makes
// the column Mixed, and texts that do not parse stay text. When no text or blob remains, the arena
// and the index are freed.
void ResultStore::parseDates(int column) {
    Column& c = columns_[static_cast<size_t>(column)];
    bool textLeft = false;
    for (int r = 0; r < rows_; ++r) {
        const size_t i = static_cast<size_t>(r);
        const Kind kind = kindAt(c, r);
        if (kind != Text) {
            textLeft = textLeft || kind == Blob;
            continue;
        }
        const QByteArray text = bytesAt(c, c.loaded[i]);
        IsoStamp stamp;
        if (!parseIsoStamp(text.constData(), text.size(), &stamp)) {
            textLeft = true;
            continue;
        }
        if (c.kind != Mixed) {
            c.kinds.assign(static_cast<size_t>(rows_), c.kind);
            c.kind = Mixed;
        }
        c.kinds[i] = stamp.dateOnly ? StampDate : Stamp;
        c.loaded[i] = encodeStamp(stamp);
    }
    if (!textLeft) {
        c.arena.clear();
        c.index = TextIndex{};
    }
}

} // namespace kovrel::db
