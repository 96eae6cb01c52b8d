#pragma once

#include "text/exception.h"

namespace kovrel::db {

// A failure reported by the database: the message keeps the server's own
// text ("ORA-20105: ...", "ORA-01403: ...") so the error handler can map
// it. The original's database layer raised this class for engine errors.
class DatabaseError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EDBEngineError"); }
};

// The database is locked by another connection (a write transaction held
// elsewhere); raised instead of waiting forever.
class BusyError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A statement the Oracle-dialect adapter cannot translate faithfully: the
// message names the construct. Never a silently different query.
class UnsupportedSqlError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace kovrel::db
