#pragma once

#include <QDate>
#include <QString>

namespace kovrel::db {
class Connection;
}

namespace kovrel::erpdb {

// Fills an ERP database that has the schema with the demo data set:
// companies, the revenue ("10") and expense ("20") account trees, bank
// accounts with a year of movements, users and configuration rows. Its
// movements, entries and documents lie in the twelve whole months before
// the month of `builtOn`, so the demo always shows recent data.
void loadDemoData(db::Connection& connection, const QDate& builtOn = QDate::currentDate());

// Builds a complete demo database file at `path` (schema and demo data),
// with the mail folder (DIRETORIOEMAIL) "email" beside it, when no file is
// there. The file is written under a name of its own beside and then
// linked in place only if `path` is still free, so a failure leaves no
// half-built database and a database some program has open is never
// replaced. Returns false when another file took `path` first (that one
// is the demo); raises DatabaseError with the first failure.
bool createDemoDatabase(const QString& path, const QDate& builtOn = QDate::currentDate());

} // namespace kovrel::erpdb
