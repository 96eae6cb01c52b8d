#include "db/localdatabase.h"

#include "db/connection.h"

namespace kovrel::db {

Connection& localDatabase() {
    // Never destroyed: tables may still be closed by objects that outlive
    // the other statics at exit.
    static Connection* const database = new Connection(QStringLiteral(":memory:"));
    return *database;
}

} // namespace kovrel::db
