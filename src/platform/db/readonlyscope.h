#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace kovrel::db {

class Connection;

// Confines the statements prepared on a connection while the scope lives
// to reading: SELECTs that read only the given tables and views (and what
// those views read themselves), calling no stored routine of the
// connection. Anything else (a write, a pragma, another table, a routine)
// fails to prepare with DatabaseError "not authorized". SQL typed by
// users runs so.
//
//   db::ReadOnlyScope scope(connection, {"NOTA", "CLIENTE"});
//   query.setSql(sql); // a fresh text is prepared inside the scope
//   query.open();
//
// The check is made when a statement is prepared: a query prepared before
// the scope began is not checked again. One scope per connection at a
// time; a second one raises EInvalidOperation. Names ignore case.
class ReadOnlyScope {
public:
    ReadOnlyScope(Connection& connection, const QStringList& tables);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

private:
    // SQLite's authorizer: called for each action of a statement being
    // prepared.
    static int authorize(void* scope, int action, const char* a, const char* b,
                         const char* database, const char* view);

    Connection& connection_;
    QSet<QString> tables_;               // upper case
    mutable QSet<QString> throughViews_; // the tables those views read
};

} // namespace kovrel::db
