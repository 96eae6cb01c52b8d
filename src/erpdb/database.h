#pragma once

#include <QString>
#include <memory>

namespace kovrel::db {
class Connection;
}

namespace kovrel::erpdb {

// Creates the ERP tables (schema.sql) on an empty database, with the one
// row of DUAL.
void createSchema(db::Connection& connection);

// Opens the ERP database at `path` (":memory:" for a private one) with its
// routines installed. A new or empty database gets the schema.
std::unique_ptr<db::Connection> openDatabase(const QString& path);

// Opens an existing ERP database file with its routines installed,
// writing nothing into it. Raises DatabaseError when the file is not an
// SQLite database or lacks the ERP's tables.
std::unique_ptr<db::Connection> openExistingDatabase(const QString& path);

} // namespace kovrel::erpdb
