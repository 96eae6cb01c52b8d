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

} // namespace kovrel::erpdb
