#pragma once

#include "db/dataset.h"

#include <QList>
#include <QString>
#include <QVariant>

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
class Table : public BufferedDataset {
public:
    enum class State { Inactive, Browse, Edit };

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

    // Reads every row. Raises DatabaseError when there is no such table.
    void open() override;
    // Leaves edit mode without writing.
    void close() override;
    // Reads the rows again and returns to the current row when it is still
    // there (else to the first).
    void refresh();

    State state() const;
    // Puts the current row in edit mode. Raises EInvalidOperation when the
    // table is closed or empty.
    void edit();
    // Changes a field of the row being edited (shown at once, written by
    // post). Raises EInvalidOperation outside edit mode.
    void setFieldValue(const QString& fieldName, const QVariant& value);
    // Writes the changed fields of the edited row, then refreshes. The
    // row is found by its row identity, so the change lands on that row
    // alone, whatever its values.
    void post();
    // Leaves edit mode, dropping the changes.
    void cancel();

protected:
    QVariant rowValue(Bookmark row, int index) const override;

private:
    void readRows(Connection& connection);

    Connection* connection_ = nullptr;
    QString databaseName_;
    QString tableName_;
    QString storedName_;   // the name as the schema spells it
    QList<qint64> rowIds_; // row identity per row
    bool editing_ = false;
    Bookmark editRow_ = -1;
    QVariantList buffer_;
    QList<bool> changed_;
};

} // namespace kovrel::db
