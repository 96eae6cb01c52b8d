#pragma once

#include "db/dataset.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kovrel::ui {

// The rows of a dataset for widgets that show many rows at once (grid,
// lookup list) while the dataset is a cursor with one current record.
// A dataset with random access is read on demand, each value fetched and
// formatted only when asked for; any other is copied whole (reading walks
// it and puts the cursor back). Either way the widget re-reads when the
// dataset reports a change.
class DatasetSnapshot {
public:
    // Reads an open dataset; a closed or null dataset gives no fields and
    // no rows.
    void read(db::Dataset* dataset);
    void clear();

    int rowCount() const { return count_; }

    int fieldCount() const { return static_cast<int>(names_.size()); }
    const QStringList& fieldNames() const { return names_; }
    db::FieldType fieldType(int field) const { return types_.at(field); }
    int fieldIndex(const QString& name) const; // ignoring case; -1 when missing

    QVariant value(int row, int field) const;
    QString text(int row, int field) const; // Field::displayText() of the value
    db::Bookmark bookmark(int row) const;   // -1 when out of range

    // Shows `value` in a cell until the next read (an edit the dataset
    // has not reported yet).
    void setShown(int row, int field, const QVariant& value);

    // The row holding the bookmark; -1 when none.
    int rowOf(db::Bookmark bookmark) const;

private:
    struct Row {
        db::Bookmark bookmark = -1;
        QVariantList values; // per field
        QStringList texts;   // per field: Field::displayText()
    };
    bool inRange(int row, int field) const {
        return row >= 0 && row < count_ && field >= 0 && field < names_.size();
    }
    // The dataset read on demand, while it lives and stays open.
    const db::Dataset* source() const;

    int count_ = 0;
    QList<Row> rows_; // the copy of a dataset without random access
    QStringList names_;
    QList<db::FieldType> types_;
    QHash<db::Bookmark, int> byBookmark_;
    db::Dataset* dataset_ = nullptr; // read on demand
    std::weak_ptr<const int> life_;
    QHash<qint64, QVariant> shown_; // key row << 16 | field
};

// Two key values are equal as the original compares variants: numerically
// when both read as numbers ("7" equals 7 and 7.0), else as text.
bool sameKey(const QVariant& a, const QVariant& b);

} // namespace kovrel::ui
