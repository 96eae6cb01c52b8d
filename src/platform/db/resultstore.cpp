#include "db/resultstore.h"

#include "db/value.h"

#include <cstring>
#include <sqlite3.h>

namespace kovrel::db {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

qint64 encodeStamp(const IsoStamp& s) {
    return s.julianDay * kMsecsPerDay + s.msecs;
}

IsoStamp decodeStamp(qint64 value, bool dateOnly) {
    IsoStamp s;
    s.julianDay = value / kMsecsPerDay;
    s.msecs = static_cast<int>(value % kMsecsPerDay);
    s.dateOnly = dateOnly;
    return s;
}

} // namespace

void ResultStore::reset(int columns) {
    columns_.assign(static_cast<size_t>(columns), Column{});
    arena_.clear();
    rows_ = 0;
}

qint64 ResultStore::addBytes(const char* data, int size) {
    const qint64 offset = arena_.size();
    const qint32 length = size;
    arena_.append(reinterpret_cast<const char*>(&length), sizeof length);
    arena_.append(data, size);
    return offset;
}

QByteArray ResultStore::bytesAt(qint64 offset) const {
    qint32 length = 0;
    std::memcpy(&length, arena_.constData() + offset, sizeof length);
    return QByteArray::fromRawData(arena_.constData() + offset + sizeof length, length);
}

void ResultStore::appendRow(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns) {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        Column& c = columns_[static_cast<size_t>(i)];
        quint8 kind = Null;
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
                payload = addBytes(p, n);
            }
            break;
        }
        case SQLITE_BLOB:
            kind = Blob;
            payload = addBytes(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                               sqlite3_column_bytes(stmt, i));
            break;
        default:
            break;
        }
        c.kinds.push_back(kind);
        c.payload.push_back(payload);
    }
    ++rows_;
}

void ResultStore::finish() {
    for (Column& c : columns_) {
        c.kinds.shrink_to_fit();
        c.payload.shrink_to_fit();
    }
    arena_.squeeze();
}

QVariant ResultStore::value(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= static_cast<int>(columns_.size()))
        return {};
    const Column& c = columns_[static_cast<size_t>(column)];
    const qint64 payload = c.payload[static_cast<size_t>(row)];
    switch (c.kinds[static_cast<size_t>(row)]) {
    case Integer:
        return QVariant(payload);
    case Real: {
        double d;
        std::memcpy(&d, &payload, sizeof d);
        return QVariant(d);
    }
    case Text:
        return QVariant(QString::fromUtf8(bytesAt(payload)));
    case Blob: {
        const QByteArray raw = bytesAt(payload);
        return QVariant(QByteArray(raw.constData(), raw.size()));
    }
    case Stamp:
    case StampDate:
        return stampDateTime(decodeStamp(payload, c.kinds[static_cast<size_t>(row)] == StampDate));
    default:
        return {};
    }
}

FieldType ResultStore::inferType(int column, int* size, bool readDates) const {
    const Column& c = columns_[static_cast<size_t>(column)];
    bool anyValue = false, allInteger = true, allNumber = true, allDate = readDates,
         anyBlob = false;
    int longest = 0;
    for (int r = 0; r < rows_; ++r) {
        const quint8 kind = c.kinds[static_cast<size_t>(r)];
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
            const QString s = QString::fromUtf8(bytesAt(c.payload[static_cast<size_t>(r)]));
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

void ResultStore::parseDates(int column) {
    Column& c = columns_[static_cast<size_t>(column)];
    for (int r = 0; r < rows_; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (c.kinds[i] != Text)
            continue;
        const QByteArray text = bytesAt(c.payload[i]);
        IsoStamp stamp;
        if (parseIsoStamp(text.constData(), text.size(), &stamp)) {
            c.kinds[i] = stamp.dateOnly ? StampDate : Stamp;
            c.payload[i] = encodeStamp(stamp);
        }
    }
}

} // namespace kovrel::db
