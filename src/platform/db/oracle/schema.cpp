#include "db/oracle/schema.h"

#include <sqlite3.h>

namespace kovrel::db::oracle {

Schema::Schema(sqlite3* db) : db_(db) {}

Schema::~Schema() {
    sqlite3_finalize(tableInfo_);
}

const std::vector<Schema::Column>& Schema::columns(const QString& table) {
    const QString key = table.toUpper();
    auto it = tables_.find(key);
    if (it != tables_.end())
        return *it;
    std::vector<Column> columns;
    if (db_ && (tableInfo_ || sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?)",
                                                 -1, &tableInfo_, nullptr) == SQLITE_OK)) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(tableInfo_, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(tableInfo_) == SQLITE_ROW) {
            auto text = [this](int c) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(tableInfo_, c)));
            };
            columns.push_back({text(0), text(1)});
        }
        sqlite3_reset(tableInfo_);
    }
    return *tables_.insert(key, std::move(columns));
}

const Schema::Column* Schema::column(const QString& table, const QString& name) {
    for (const Column& c : columns(table))
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace kovrel::db::oracle
