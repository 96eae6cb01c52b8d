#pragma once

#include "db/routine.h"
#include "files/filesinuse.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>

struct sqlite3;

namespace kovrel::db {

// One open database: a SQLite file or a private in-memory database, with
// the Oracle functions and this connection's stored routines installed.
// The host hands the module a pointer to its Connection as the database
// handle (hostHandle / fromHostHandle).
//
// Transactions: startTransaction takes the write lock at once (BEGIN
// IMMEDIATE), waiting at most busyTimeout() for another connection to
// release it; a lock that stays taken raises BusyError, never hangs.
class Connection {
public:
    // ":memory:" (or an empty path) opens a private in-memory database.
    // A missing file is created. Raises DatabaseError when it cannot open.
    explicit Connection(const QString& path = QStringLiteral(":memory:"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return path_; }
    sqlite3* sqlite() const { return db_; }

    // The host's database handle (hDB) and back.
    void* hostHandle() { return this; }
    static Connection* fromHostHandle(void* handle) { return static_cast<Connection*>(handle); }

    // Milliseconds a write waits for another connection's lock before
    // BusyError. Default 3000.
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return busyTimeout_; }

    // Transactions. startTransaction raises DatabaseError when one is
    // already active and BusyError when another connection holds the write
    // lock; commit and rollback raise DatabaseError when none is active.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs a script of native SQLite statements (schema and data scripts),
    // without parameters and without translation.
    void executeScript(const QString& sql);

    // The stored procedures and functions callable on this connection.
    // Adding a function also makes it callable inside SQL.
    void addRoutine(Routine routine);
    const Routine* findRoutine(const QString& name) const; // ignoring case
    const RoutineRegistry& routines() const { return routines_; }

    // A number no other connection of the process has had.
    quint64 serial() const { return serial_; }

    // Raises the error behind SQLite's result code `rc`: the exception a
    // routine called inside SQL raised (kept as it was), BusyError for a
    // lock held by another connection, else DatabaseError with SQLite's
    // message.
    [[noreturn]] void raiseError(int rc);
    // Keeps the exception a routine raised inside SQL for raiseError.
    void setRoutineError(std::exception_ptr error) { routineError_ = std::move(error); }

private:
    void exec(const char* sql);

    QString path_;
    sqlite3* db_ = nullptr;
    int busyTimeout_ = 3000;
    quint64 serial_;
    RoutineRegistry routines_;
    std::exception_ptr routineError_;
    // A save never writes over the open database file.
    std::unique_ptr<files::InUse> inUse_;
};

// Named connections: the database names by which queries, procedures and
// the translator find a connection ("vedezu" is the ERP connection; a
// form's own database component registers its name, e.g. "db1"). Names
// ignore case. The same name may be registered by several owners at
// once; the latest registration wins until it is removed.
class Database {
public:
    explicit Database(QString name = {}, Connection* connection = nullptr);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& databaseName() const { return name_; }
    void setDatabaseName(const QString& name);
    Connection* connection() const { return connection_; }
    void setConnection(Connection* connection);
    // The original's Handle property: the host's database handle.
    void setHandle(void* hostHandle) { setConnection(Connection::fromHostHandle(hostHandle)); }

private:
    void reRegister();

    QString name_;
    Connection* connection_ = nullptr;
};

// The connection registered under `name`; raises DatabaseError when no
// database of that name exists.
Connection& connectionByName(const QString& name);
// Null when no database of that name exists.
Connection* findConnection(const QString& name);

} // namespace kovrel::db
