#pragma once

#include "db/dataset.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace kovrel::ui {

// A copy of every row of a dataset, for widgets that show many rows at
// once (grid, lookup list) while the dataset is a cursor with one current
// record. Reading walks the dataset and puts the cursor back.
class DatasetSnapshot {
public:
    struct Row {
        db::Bookmark bookmark = -1;
        QVariantList values; // per field
        QStringList texts;   // per field: Field::displayText()
    };

    // Reads all rows of an open dataset; a closed or null dataset gives
    // no fields and no rows.
    void read(db::Dataset* dataset);
    void clear();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const Row& row(int index) const { return rows_.at(index); }
    Row& row(int index) { return rows_[index]; }

    int fieldCount() const { return static_cast<int>(names_.size()); }
    const QStringList& fieldNames() const { return names_; }
    db::FieldType fieldType(int field) const { return types_.at(field); }
    int fieldIndex(const QString& name) const; // ignoring case; -1 when missing

    QVariant value(int row, int field) const;
    QString text(int row, int field) const;

    // The row holding the bookmark; -1 when none.
    int rowOf(db::Bookmark bookmark) const { return byBookmark_.value(bookmark, -1); }

private:
    QList<Row> rows_;
    QStringList names_;
    QList<db::FieldType> types_;
    QHash<db::Bookmark, int> byBookmark_;
};

// Two key values are equal as the original compares variants: numerically
// when both read as numbers ("7" equals 7 and 7.0), else as text.
bool sameKey(const QVariant& a, const QVariant& b);

} // namespace kovrel::ui
