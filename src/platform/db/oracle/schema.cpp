#include "db/oracle/schema.h"

#include <sqlite3.h>

namespace kovrel::db::oracle {

const std::vector<Schema::Column>& Schema::columns(const QString& table) {
    const QString key = table.toUpper();
    auto it = tables_.find(key);
    if (it != tables_.end())
        return *it;
    // The columns of "SELECT *" from it, as SQLite prepares them: tables
    // and views alike, and what a read-only scope lets the connection read
    // (it refuses the schema pragmas).
    std::vector<Column> columns;
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "SELECT * FROM \"" + table.toUtf8().replace('"', "\"\"") + '"';
    if (db_ && sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &s, nullptr) == SQLITE_OK)
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            columns.push_back({QString::fromUtf8(sqlite3_column_name(s, c)),
                               QString::fromUtf8(sqlite3_column_decltype(s, c))});
    sqlite3_finalize(s);
    return *tables_.insert(key, std::move(columns));
}

const Schema::Column* Schema::column(const QString& table, const QString& name) {
    for (const Column& c : columns(table))
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace kovrel::db::oracle
