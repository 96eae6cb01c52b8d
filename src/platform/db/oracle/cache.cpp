#include "db/oracle/cache.h"

#include "db/common/errors.h"

#include <QHash>
#include <QMutex>
#include <sqlite3.h>

namespace kovrel::db::oracle {

namespace {

// Statements built with values written in would grow a cache without end:
// it is emptied when it gets large.
class Entries {
public:
    const Translation* find(const QString& sql) const {
        auto it = entries_.constFind(sql);
        return it == entries_.constEnd() ? nullptr : &*it;
    }
    void put(const QString& sql, const Translation& t) {
        constexpr qsizetype maxEntries = 2000;
        if (entries_.size() >= maxEntries)
            entries_.clear();
        // The text may be a literal of a library unloaded later: the key
        // keeps a copy of its own.
        entries_.insert(QString(sql.constData(), sql.size()), t);
    }
    void clear() { entries_.clear(); }

private:
    QHash<QString, Translation> entries_;
};

struct ConnectionEntries {
    sqlite3* db;
    QByteArray schemaVersion; // of the schema the entries were made for
    Entries entries;
};

QMutex mutex;
Entries withoutSchema;
QHash<sqlite3*, ConnectionEntries*> connections;

// The schema cookies of the main and temporary databases: any change of
// a table's or view's definition changes one of them.
QByteArray schemaVersion(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    QByteArray version;
    if (sqlite3_prepare_v2(db,
                           "SELECT (SELECT * FROM main.pragma_schema_version) || '.' || "
                           "(SELECT * FROM temp.pragma_schema_version)",
                           -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        version = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return version;
}

void forget(void* p) {
    auto* c = static_cast<ConnectionEntries*>(p);
    QMutexLocker lock(&mutex);
    auto it = connections.find(c->db);
    if (it != connections.end() && *it == c)
        connections.erase(it);
    delete c;
}

} // namespace

Translation cachedTranslation(const QString& sql, sqlite3* db,
                              const std::function<Translation()>& translate) {
    const QByteArray version = db ? schemaVersion(db) : QByteArray();
    {
        QMutexLocker lock(&mutex);
        Entries* entries = &withoutSchema;
        if (db) {
            ConnectionEntries* c = connections.value(db);
            if (!c || version.isEmpty())
                entries = nullptr;
            else if (c->schemaVersion != version) {
                c->entries.clear();
                c->schemaVersion = version;
            }
            if (c && entries)
                entries = &c->entries;
        }
        if (entries)
            if (const Translation* t = entries->find(sql))
                return *t;
    }
    Translation t = translate();
    QMutexLocker lock(&mutex);
    if (!db) {
        withoutSchema.put(sql, t);
    } else if (ConnectionEntries* c = connections.value(db);
               c && !version.isEmpty() && c->schemaVersion == version) {
        c->entries.put(sql, t);
    }
    return t;
}

void attachTranslationCache(sqlite3* db) {
    auto* c = new ConnectionEntries{db, {}, {}};
    {
        QMutexLocker lock(&mutex);
        connections.insert(db, c);
    }
    // SQLite calls `forget` when the connection closes (or this function
    // is registered again).
    const int rc = sqlite3_create_function_v2(
        db, "ora_translation_cache", 0, SQLITE_UTF8, c,
        [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }, nullptr,
        nullptr, forget);
    if (rc != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Não foi possível registrar o cache de traduções: ") +
                            QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace kovrel::db::oracle
