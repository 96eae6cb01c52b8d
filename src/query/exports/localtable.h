#pragma once

#include "db/dataset.h"
#include "files/filekind.h"
#include "query/exports/fielddef.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

// Local table files, written the way the result window copies a query
// into them: a table of one of three types is described by its field
// definitions, created, filled and closed.
namespace kovrel::localdb {

enum class TableType {
    DBase,   // .dbf through shapelib
    Paradox, // .db through pxlib
    Ascii,   // fixed-width .txt with its .sch schema beside it
};

class TableWriter;

// A table file. The file appears, whole, when the table is closed: until
// then the rows go to a temporary file beside it, so a failed copy never
// leaves half a table, nor replaces the table that was there.
//
// A field type or width the format cannot hold, a name it cannot tell
// apart, or a value too wide for its field raises db::DatabaseError; a
// file that cannot be written raises EInOutError.
class LocalTable {
public:
    LocalTable();
    ~LocalTable();
    LocalTable(const LocalTable&) = delete;
    LocalTable& operator=(const LocalTable&) = delete;

    // The file's path; without an extension the type's own is added
    // (".dbf", ".db", ".txt").
    void setTableName(const QString& path);
    const QString& tableName() const { return tableName_; }
    void setTableType(TableType type);
    TableType tableType() const { return type_; }
    QList<FieldDef>& fieldDefs() { return fieldDefs_; }
    const QList<FieldDef>& fieldDefs() const { return fieldDefs_; }

    // The data file as written (tableName with the type's extension).
    QString fileName() const;
    // The ASCII table's schema file; empty for the other types.
    QString schemaFileName() const;
    // Every file the table writes, with what it holds.
    QList<std::pair<QString, files::FileKind>> targetFiles() const;

    // Creates the empty table from the field definitions and keeps it open
    // for rows.
    void createTable();
    bool active() const { return writer_ != nullptr; }
    // One row: a value per field definition, in their order (a null
    // QVariant is NULL).
    void appendRecord(const QVariantList& values);
    int recordCount() const { return records_; }
    // Writes the table in place. Closing a table that is not open does
    // nothing.
    void close();
    // Drops what was written since createTable; the file is not touched.
    void cancel();

private:
    QString tableName_;
    TableType type_ = TableType::Paradox;
    QList<FieldDef> fieldDefs_;
    std::unique_ptr<TableWriter> writer_;
    int records_ = 0;
};

// The file extension of a type, without the dot.
QString defaultExtension(TableType type);

} // namespace kovrel::localdb
