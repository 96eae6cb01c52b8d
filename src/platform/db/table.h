#pragma once

#include "db/dataset.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace kovrel::db {

class Connection;

// A table component: every row of one table of the database, in storage
// order, with the current row editable in place (edit, setFieldValue,
// post). Field types come from the table's declared column types, as for
// queries.
//
// The table name must be a table of the database: it is checked against
// the schema before any statement is built, so the name never changes
// what the SQL does.
//
// A table the program makes for itself (a local table) is described by
// field and index definitions and made with createTable. With index
// definitions the rows are read in the order of the current index (the
// primary index unless setIndexName chose another); a primary index also
// refuses a second row with the same key, blank fields counting as equal
// ("Key violation."), as the original's local tables do.
class Table : public BufferedDataset {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    struct FieldDef {
        QString name;
        FieldType type = FieldType::String; // String, Integer, Float, Date, DateTime, Memo
        int size = 0;                       // strings
    };
    struct IndexDef {
        enum Option { Primary = 0x1, CaseInsensitive = 0x2 };
        QString name;
        QString fields; // "CODOC;CODFAMILIA;CODIGO"
        int options = 0;
    };

    explicit Table(Connection* connection = nullptr, const QString& tableName = {});
    ~Table() override;

    // The connection: given directly, or found by database name when the
    // table opens (connectionByName).
    void setConnection(Connection* connection);
    void setDatabaseName(const QString& name);
    Connection& connection() const; // raises DatabaseError when there is none

    // Setting the name closes the table.
    void setTableName(const QString& name);
    const QString& tableName() const { return tableName_; }

    void setFieldDefs(QList<FieldDef> defs) { fieldDefs_ = std::move(defs); }
    const QList<FieldDef>& fieldDefs() const { return fieldDefs_; }
    // Setting the definitions chooses the primary index again.
    void setIndexDefs(QList<IndexDef> defs);
    const QList<IndexDef>& indexDefs() const { return indexDefs_; }
    // Makes the table from the definitions, replacing one of the same name;
    // the component stays closed.
    void createTable();
    // Closes the table and drops it with its indexes. Raises DatabaseError
    // when there is no such table.
    void deleteTable();
    // The index whose order the rows follow: a name among the index
    // definitions (ignoring case), or empty for the primary index. An open
    // table is read again in the new order and stays on its row.
    void setIndexName(const QString& name);
    const QString& indexName() const { return indexName_; }

    // Reads every row. Raises DatabaseError when there is no such table.
    void open() override;
    // Leaves edit mode without writing.
    void close() override;
    // Reads the rows again and returns to the current row when it is still
    // there (else to the first).
    void refresh();

    State state() const;
    // A field of the row being edited or inserted was changed since edit
    // or append (what post would write).
    bool modified() const { return editing_ && changed_.contains(true); }
    // Puts the current row in edit mode. Raises EInvalidOperation when the
    // table is closed or empty.
    void edit();
    // Adds a blank row at the end and puts it in insert mode (a row being
    // edited is posted first). Raises EInvalidOperation when closed.
    void append();
    // Changes a field of the row being edited or inserted (shown at once,
    // written by post); an empty text is a blank (null) field. Raises
    // EInvalidOperation outside edit and insert mode, and for a text
    // longer than its field's size.
    void setFieldValue(const QString& fieldName, const QVariant& value);
    // Writes the changed fields of the edited row (or inserts the new
    // row) and stays on it: the row is read again as stored and takes its
    // place in the order of the current index; the other rows are not
    // read again (refresh does that). An edited row is found by its row
    // identity, so the change lands on that row alone, whatever its
    // values. A key violation raises DatabaseError and keeps the mode.
    void post();
    // Leaves edit or insert mode, dropping the changes (and the new row).
    void cancel();
    // Deletes the current row (cancels an insert) and moves to the row
    // that followed it, else to the new last row; the other rows are not
    // read again.
    void deleteRecord();
    // Posts a row being edited or inserted; moving does it first too.
    void checkBrowseMode();

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    void gotoBookmark(Bookmark bookmark) override;
    void stamps(std::vector<quint64>& out) const override;

protected:
    int storedRowCount() const override;
    QVariant rowValue(Bookmark row, int index) const override;

private:
    void readRows(Connection& connection);
    // The stored row with that identity, as readRows reads it; false when
    // there is none.
    bool readRow(Connection& connection, qint64 id, QVariantList* row);
    // Puts the posted row `id`, read again, where the current order puts
    // it (`from`: its place before the post, -1 for a new row).
    void placeRow(Connection& connection, qint64 id, Bookmark from, bool mayMove);
    // Where a row that is not among the rows read sorts among them.
    int sortedPosition(Connection& connection, qint64 id);
    // Whether stored row `a` comes before stored row `b` in the order.
    bool sortsBefore(Connection& connection, qint64 a, qint64 b);
    // The statements a post runs, prepared once and kept while the table
    // stays open on its connection under its index.
    struct Statements;
    Statements& statements();
    void forgetStatements();
    // The table's name as the schema spells it; DatabaseError when absent.
    QString schemaName(Connection& connection) const;
    QString orderBy() const;
    const IndexDef* currentIndex() const;
    void checkKey(Connection& connection);
    void startBuffer(Bookmark row);

    Connection* connection_ = nullptr;
    QString databaseName_;
    QString tableName_;
    QString storedName_;   // the name as the schema spells it
    QList<qint64> rowIds_; // row identity per row
    QList<FieldDef> fieldDefs_;
    QList<IndexDef> indexDefs_;
    QString indexName_;
    bool editing_ = false;
    bool inserting_ = false;
    Bookmark insertFrom_ = -1; // the row before an append
    Bookmark editRow_ = -1;
    QVariantList buffer_;
    QList<bool> changed_;
    std::unique_ptr<Statements> statements_;
};

} // namespace kovrel::db
