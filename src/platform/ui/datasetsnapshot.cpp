/*
 * Lets multi-row widgets read a cursor dataset row by row. read() records the field names and
 * types. It then either keeps the dataset pointer and its life token for on-demand reads, or
 * copies every row's values, display texts and bookmarks. Every accessor first checks shown_,
 * which holds cell overrides set by setShown(). After that it uses the copy or, through source(),
 * the live dataset. clear() resets everything, including the overrides, and read() always starts
 * with it.
 */
#include "ui/datasetsnapshot.h"

#include "db/value.h"

namespace kovrel::ui {

namespace {

qint64 cellKey(int row, int field) {
    // The row goes in the high bits and the field in the low 16. For example, row 3, field 2 gives
    // (3 << 16) | 2 = 196610.
    return (qint64(row) << 16) | field;
}

} // namespace

void DatasetSnapshot::clear() {
    count_ = 0;
    rows_.clear();
    names_.clear();
    types_.clear();
    byBookmark_.clear();
    dataset_ = nullptr;
    life_.reset();
    shown_.clear();
}

void DatasetSnapshot::read(db::Dataset* dataset) {
    // Any overrides from setShown() are dropped here, so they last only until the next read.
    clear();
    if (!dataset || !dataset->active())
        return;
    const int fields = dataset->fieldCount();
    names_.reserve(fields);
    types_.reserve(fields);
    for (int f = 0; f < fields; ++f) {
        names_ << dataset->field(f)->fieldName();
        types_ << dataset->field(f)->dataType();
    }
    if (dataset->hasRowAccess()) {
        dataset_ = dataset;
        life_ = dataset->lifeToken();
        // With row access, nothing is copied: count_ alone bounds later reads.
        count_ = dataset->rowAccessCount();
        return;
    }
    // Walking the rows moves the cursor. The bookmark saved here is used afterwards to put the
    // cursor back.
    const db::Bookmark saved = dataset->bookmark();
    for (dataset->first(); !dataset->eof(); dataset->next()) {
        Row row;
        row.bookmark = dataset->bookmark();
        row.values.reserve(fields);
        row.texts.reserve(fields);
        for (int f = 0; f < fields; ++f) {
            const db::Field* field = dataset->field(f);
            row.values << field->value();
            row.texts << field->displayText();
        }
        // byBookmark_ maps each bookmark to its index in rows_, which lets rowOf() avoid a scan.
        byBookmark_.insert(row.bookmark, static_cast<int>(rows_.size()));
        rows_.append(std::move(row));
    }
    count_ = static_cast<int>(rows_.size());
    // If the record the cursor was on is no longer among the rows, or there was none (-1), the
    // cursor is left on the first row. An empty dataset is not moved.
    if (saved >= 0 && byBookmark_.contains(saved))
        dataset->gotoBookmark(saved);
    else if (!rows_.isEmpty())
        dataset->first();
}

const db::Dataset* DatasetSnapshot::source() const {
    // A live dataset is refused as soon as it dies, closes or changes its field count. Readers
    // then get empty values instead of reading stale columns.
    if (!dataset_ || life_.expired() || !dataset_->active() ||
        dataset_->fieldCount() != names_.size())
        return nullptr;
    return dataset_;
}

int DatasetSnapshot::fieldIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An override comes first. Next come the copied values when no dataset pointer is kept. Otherwise
// the value is fetched from source(), or is invalid if that is gone.
QVariant DatasetSnapshot::value(int row, int field) const {
    if (!inRange(row, field))
        return {};
    if (const auto it = shown_.constFind(cellKey(row, field)); it != shown_.constEnd())
        return *it;
    if (!dataset_)
        return rows_[row].values.value(field);
    const db::Dataset* ds = source();
    return ds ? ds->valueAt(row, field) : QVariant();
}

QString DatasetSnapshot::text(int row, int field) const {
    if (!inRange(row, field))
        return {};
    if (const auto it = shown_.constFind(cellKey(row, field)); it != shown_.constEnd()) {
        // An override stored as a string is shown as it is. Any other value is formatted like the
        // field would format it, or by its recorded type if the dataset is gone.
        if (it->typeId() == QMetaType::QString)
            return it->toString();
        const db::Dataset* ds = source();
        return ds ? ds->field(field)->displayTextOf(*it)
                  : db::displayTextOf(types_.at(field), *it, QString());
    }
    if (!dataset_)
        return rows_[row].texts.value(field);
    const db::Dataset* ds = source();
    return ds ? ds->field(field)->displayTextOf(ds->valueAt(row, field)) : QString();
}

db::Bookmark DatasetSnapshot::bookmark(int row) const {
    if (row < 0 || row >= count_)
        return -1;
    if (!dataset_)
        return rows_[row].bookmark;
    const db::Dataset* ds = source();
    return ds ? ds->bookmarkAt(row) : -1;
}

int DatasetSnapshot::rowOf(db::Bookmark bookmark) const {
    if (!dataset_)
        return byBookmark_.value(bookmark, -1);
    const db::Dataset* ds = source();
    const int row = ds ? ds->positionOf(bookmark) : -1;
    // A position at or beyond the row count taken at read time is treated as not shown, because
    // the snapshot only knows count_ rows.
    return row < count_ ? row : -1;
}

void DatasetSnapshot::setShown(int row, int field, const QVariant& value) {
    // Cells out of range are ignored.
    if (inRange(row, field))
        shown_.insert(cellKey(row, field), value);
}

bool sameKey(const QVariant& a, const QVariant& b) {
    // A null variant and an invalid one are treated the same. For example, an empty QVariant
    // equals a null string, but neither equals "".
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull && bNull;
    bool okA = false;
    bool okB = false;
    // Both sides are compared through their text, trimmed, so " 7 " and 7.0 are both the number 7.
    // If either side does not parse as a number, the untrimmed texts must match exactly.
    const double da = a.toString().trimmed().toDouble(&okA);
    const double db = b.toString().trimmed().toDouble(&okB);
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace kovrel::ui
