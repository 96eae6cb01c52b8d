#pragma once

#include "db/common/fieldtype.h"
#include "text/exception.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace kovrel::db {

class Dataset;

// One column of a dataset: its metadata and the current record's value.
// Owned by its dataset; valid while the dataset is open.
class Field {
public:
    Field(Dataset* dataset, int index, QString name, FieldType type, int size = 0);

    Dataset* dataset() const { return dataset_; }
    int index() const { return index_; }
    const QString& fieldName() const { return name_; } // upper case
    FieldType dataType() const { return type_; }
    int size() const { return size_; }
    // The buffer size the original reports: size + 1 for strings.
    int dataSize() const;

    // Display properties (the grid and the report read them).
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int width) { displayWidth_ = width; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // The current record's value; a null QVariant is the database NULL.
    QVariant value() const;
    bool isNull() const;
    QString asString() const; // the original's AsString (dates in the short date format)
    qint64 asInteger() const; // raises EConvertError on text that is not a number
    double asFloat() const;   // NULL gives 0
    QDateTime asDateTime() const;
    bool asBoolean() const;
    // The text a grid or report shows: through displayFormat for numbers
    // and dates, else asString().
    QString displayText() const;
    // displayText() of a value of this field other than the current one.
    QString displayTextOf(const QVariant& value) const;

private:
    Dataset* dataset_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    QString displayLabel_;
    QString displayFormat_;
    int displayWidth_ = 0;
    bool visible_ = true;
};

// Options of Dataset::locate.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A bookmark: an opaque position a dataset can return to.
using Bookmark = qint64;

// The original's dataset: a cursor over rows with typed fields. Queries,
// stored procedures, local tables and in-memory data all derive from it;
// the report engine, the grid and the lookup widgets read only this.
class Dataset {
public:
    virtual ~Dataset();

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool active() const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void last() = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual int recordCount() const = 0;
    // 1-based number of the current record; 0 when there is none.
    virtual int recNo() const = 0;
    bool isEmpty() const { return recordCount() == 0; }

    virtual Bookmark bookmark() const = 0;
    virtual void gotoBookmark(Bookmark bookmark) = 0;

    // Fields of the open dataset, in column order.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field* field(int index) const;
    Field* findField(const QString& name) const;   // ignoring case; null when missing
    Field* fieldByName(const QString& name) const; // raises EInvalidOperation when missing
    QVariant fieldValue(const QString& name) const { return fieldByName(name)->value(); }

    // Locate: moves to the first record whose fields (names separated by
    // ';') equal the values; options for case-insensitive and prefix match.
    using LocateOptions = db::LocateOptions;
    virtual bool locate(const QString& fieldNames, const QVariantList& values,
                        LocateOptions options);
    bool locate(const QString& fieldName, const QVariant& value, LocateOptions options = {}) {
        return locate(fieldName, QVariantList{value}, options);
    }

    // Record filter: rows for which the callback answers false are skipped.
    // It is asked again when set anew and when the rows change.
    using RecordFilter = std::function<bool(const Dataset&)>;
    virtual void setFilter(RecordFilter filter) = 0;

    // Observers (grids, lookups) hear about opening, closing, scrolling.
    enum class Change { Opened, Closed, Scrolled, DataChanged };
    using Listener = std::function<void(Change)>;
    int addListener(Listener listener);
    void removeListener(int id);

    // While disabled (calls nest), observers hear nothing; the last
    // enableControls tells them once what changed meanwhile, so a walk
    // over every row does not move an attached grid row by row.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // Random access for views that show many rows at once, without moving
    // the cursor: the rows that pass the filter, in order, addressed by
    // position. Datasets without it answer false and views walk them.
    virtual bool hasRowAccess() const { return false; }
    virtual int rowAccessCount() const { return 0; }
    virtual Bookmark bookmarkAt(int /*position*/) const { return -1; }
    virtual int positionOf(Bookmark /*bookmark*/) const { return -1; }
    virtual QVariant valueAt(int /*position*/, int /*index*/) const { return {}; }

    // The value of column `index` in the current record (for Field).
    virtual QVariant currentValue(int index) const = 0;

    // The component's name ("qNotas"), by which the query wizard finds the
    // table of a caller's grid; empty unless the owner names it.
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // Expires when the dataset is destroyed: a view that reads rows on
    // demand checks it first.
    std::weak_ptr<const int> lifeToken() const { return life_; }

protected:
    // Called by derived classes when they (re)open, to describe the columns.
    void setFields(std::vector<std::unique_ptr<Field>> fields);
    void clearFields();
    void notify(Change change);

private:
    std::vector<std::unique_ptr<Field>> fields_;
    // The fields by their upper-case names: a walk that reads fields by
    // name on every row must not search the columns each time.
    QHash<QString, Field*> byName_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    int disabled_ = 0;
    bool pendingScroll_ = false;
    bool pendingData_ = false;
    QString name_;
};

// A dataset whose rows are held in memory: navigation, record filter and
// bookmarks over a column list and rows of values. Derived classes fill
// the rows (MemoryDataset from code, Query from a statement).
class BufferedDataset : public Dataset {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::String;
        int size = 0;
    };

    void open() override;
    void close() override;
    bool active() const override { return active_; }
    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool eof() const override { return eof_; }
    bool bof() const override { return bof_; }
    int recordCount() const override;
    int recNo() const override;
    Bookmark bookmark() const override;
    void gotoBookmark(Bookmark bookmark) override;
    void setFilter(RecordFilter filter) override;
    QVariant currentValue(int index) const override;

    bool hasRowAccess() const override { return active_; }
    int rowAccessCount() const override;
    Bookmark bookmarkAt(int position) const override;
    int positionOf(Bookmark bookmark) const override;
    QVariant valueAt(int position, int index) const override;

    // Per row that row access sees, in order, into `out`: a number that
    // changes whenever the row's values change, never the same for two
    // versions of any row of any dataset; 0 for a row that cannot say
    // (being edited, or kept by a derived class its own way). What is
    // worked out from a row can be kept under it (RowMemo).
    virtual void stamps(std::vector<quint64>& out) const;

protected:
    BufferedDataset() = default;
    BufferedDataset(QList<Column> columns, QList<QVariantList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {
        stampAll();
    }

    void setColumns(QList<Column> columns);
    void appendRow(QVariantList row);
    void clearRows();
    // Replaces every row of an open dataset at once, with one notice.
    void replaceRows(QList<QVariantList> rows);
    // One row put in at `at`, taken out or replaced, without a notice (the
    // caller tells the observers once it is done); the cursor stays on its
    // row number, or on the last row when that is gone.
    void insertRow(int at, QVariantList row);
    void removeRow(int at);
    void replaceRow(int at, QVariantList row);
    const QList<Column>& columns() const { return columns_; }
    const QList<QVariantList>& rows() const { return rows_; }
    // Replaces columns and rows of a closed dataset at once.
    void setData(QList<Column> columns, QList<QVariantList> rows);
    // Called by open() once the fields exist, before listeners hear of it.
    virtual void fieldsCreated() {}
    // The stored rows: how many, and a value by row (= bookmark) and
    // column. Derived classes that keep rows their own way override both.
    virtual int storedRowCount() const { return static_cast<int>(rows_.size()); }
    virtual QVariant rowValue(Bookmark row, int index) const;
    // Rows changed behind the filter's back: forget which rows pass.
    void rowsChanged() { visibleValid_ = false; }

private:
    bool accepts(int row) const;
    int firstVisible(int from, int step) const;
    // Stored rows that pass the filter, in order (built on demand).
    const std::vector<int>& visibleRows() const;

    void stampAll();

    QList<Column> columns_;
    QList<QVariantList> rows_;
    QList<quint64> stamps_; // per row of rows_
    RecordFilter filter_;
    mutable std::vector<int> visible_;
    mutable bool visibleValid_ = false;
    bool active_ = false;
    int row_ = -1;
    bool eof_ = true;
    bool bof_ = true;
};

// A dataset held in memory: a column list and rows of values. Used for
// local result sets, test fixtures and the report engine's own data.
class MemoryDataset : public BufferedDataset {
public:
    using Column = BufferedDataset::Column;
    MemoryDataset() = default;
    MemoryDataset(QList<Column> columns, QList<QVariantList> rows = {})
        : BufferedDataset(std::move(columns), std::move(rows)) {}

    using BufferedDataset::appendRow;
    using BufferedDataset::clearRows;
    using BufferedDataset::rows;
    using BufferedDataset::setColumns;
};

} // namespace kovrel::db
