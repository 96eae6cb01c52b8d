#pragma once

#include <QString>

namespace kovrel::db {
class Connection;
}

namespace kovrel::erpdb {

// Fills an ERP database that has the schema with the demo data set:
// companies, the revenue ("10") and expense ("20") account trees, bank
// accounts with a year of movements, users and configuration rows.
void loadDemoData(db::Connection& connection);

// Builds a complete demo database file at `path` (schema and demo data),
// replacing any file there. The file is written beside and then renamed,
// so a failure leaves no half-built database. Raises DatabaseError.
void createDemoDatabase(const QString& path);

} // namespace kovrel::erpdb
