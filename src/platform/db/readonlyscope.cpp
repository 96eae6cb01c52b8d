#include "db/readonlyscope.h"

#include "db/connection.h"
#include "text/exception.h"

#include <sqlite3.h>

namespace kovrel::db {

namespace {

// The connections that have a scope now (SQLite keeps one authorizer per
// connection and cannot hand back the previous one).
QSet<const Connection*>& scoped() {
    static QSet<const Connection*> all;
    return all;
}

QString upper(const char* text) {
    return text ? QString::fromUtf8(text).toUpper() : QString();
}

} // namespace

ReadOnlyScope::ReadOnlyScope(Connection& connection, const QStringList& tables)
    : connection_(connection) {
    if (scoped().contains(&connection))
        throw EInvalidOperation(QStringLiteral("A conexão já está restrita à leitura"));
    for (const QString& t : tables)
        tables_.insert(t.toUpper());
    sqlite3_set_authorizer(connection.sqlite(), &ReadOnlyScope::authorize, this);
    scoped().insert(&connection);
}

ReadOnlyScope::~ReadOnlyScope() {
    sqlite3_set_authorizer(connection_.sqlite(), nullptr, nullptr);
    scoped().remove(&connection_);
}

int ReadOnlyScope::authorize(void* scope, int action, const char* a, const char* b,
                             const char* /*database*/, const char* view) {
    const auto* self = static_cast<const ReadOnlyScope*>(scope);
    switch (action) {
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_READ: {
        // a: the table, b: the column (empty when the rows are only
        // counted), view: the view whose own text reads it.
        const QString table = upper(a);
        if (self->tables_.contains(table))
            return SQLITE_OK;
        if (view && self->tables_.contains(upper(view))) {
            self->throughViews_.insert(table);
            return SQLITE_OK;
        }
        // count(*) of a view is read from its table directly.
        if ((!b || !*b) && self->throughViews_.contains(table))
            return SQLITE_OK;
        return SQLITE_DENY;
    }
    case SQLITE_FUNCTION:
        // b: the function's name. Stored routines may write or read
        // elsewhere; the SQL functions may not.
        return self->connection_.findRoutine(QString::fromUtf8(b)) ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace kovrel::db
