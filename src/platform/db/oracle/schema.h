#pragma once

#include <QHash>
#include <QString>
#include <vector>

struct sqlite3;

namespace kovrel::db::oracle {

// The columns and declared types of the tables and views of one SQLite
// connection, as a statement's translation reads them (each table once).
// Without a connection, or for a table the connection may not read,
// nothing is known.
class Schema {
public:
    struct Column {
        QString name;
        QString declared; // the declared type as written; empty when none
    };

    explicit Schema(sqlite3* db = nullptr) : db_(db) {}

    // The columns of a table or view in order; empty when there is none.
    const std::vector<Column>& columns(const QString& table);
    // The column of `table` named `name` (ignoring case); null when none.
    const Column* column(const QString& table, const QString& name);

private:
    sqlite3* db_;
    QHash<QString, std::vector<Column>> tables_; // by upper-case name
};

} // namespace kovrel::db::oracle
