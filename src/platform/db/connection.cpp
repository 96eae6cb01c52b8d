/*
 * Wraps one SQLite handle as a Connection and keeps a process-wide registry from database names to
 * connections. Opening sets the busy timeout and registers the Oracle-dialect functions and the
 * KVNOCASE collation. Routines added as functions are called back through callFunction, which
 * stores any exception on the connection; raiseError then rethrows that exception in place of
 * SQLite's generic error. Each Database re-registers its name on every change. Lookups are by
 * upper-cased name and return the newest registration.
 */
#include "db/connection.h"

#include "db/common/errors.h"
#include "db/oracle/adapter.h"
#include "db/sqlitevalue.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <vector>

namespace kovrel::db {

namespace {

// Each Connection takes the next serial, starting from 1. The counter is atomic, so connections
// built at the same time still get distinct serials.
std::atomic<quint64> nextSerial{1};

// Database names -> registrations, newest last.
struct Registration {
    // Identifies the entries to drop when this Database changes or is destroyed; `connection` is
    // what lookups return.
    const Database* owner;
    Connection* connection;
};
QHash<QString, std::vector<Registration>>& registry() {
    static QHash<QString, std::vector<Registration>> names;
    return names;
}

// A routine callable inside SQL: what its SQLite function needs.
struct FunctionBinding {
    Connection* connection;
    const Routine* routine;
};

// Input and InputOutput parameters take the SQL arguments in order. Output parameters are skipped
// without using up an argument, and surplus arguments are ignored. The result is the parameter
// named "Result", converted to the routine's result type.
void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* binding = static_cast<FunctionBinding*>(sqlite3_user_data(context));
    const Routine& routine = *binding->routine;
    try {
        Params params = routine.makeParams();
        int arg = 0;
        for (int i = 0; i < params.count() && arg < argc; ++i) {
            Param& p = params[i];
            if (p.direction() == ParamDirection::Input ||
                p.direction() == ParamDirection::InputOutput)
                p.setValue(coerceValue(argumentValue(argv[arg++]), p.dataType()));
        }
        routine.body(*binding->connection, params);
        resultValue(context, params.paramByName(QStringLiteral("Result")).value(),
                    routine.resultType);
    } catch (const Exception& e) {
        // The exception is kept so that raiseError can rethrow the routine's own exception. The
        // SQLite error still aborts the statement.
        binding->connection->setRoutineError(std::current_exception());
        sqlite3_result_error(context, e.message().toUtf8().constData(), -1);
    } catch (const std::exception& e) {
        binding->connection->setRoutineError(std::current_exception());
        sqlite3_result_error(context, e.what(), -1);
    }
}

// Case-insensitive order of local tables' indexes, as the original's
// international sort: accents and case count only to break ties between
// otherwise equal texts, so "Ácido" sorts between "abacate" and "banana".
QString sortKey(const QString& text) {
    QString key;
    // NFD splits an accented letter into its base letter and a combining mark; dropping the marks
    // and folding case turns "Ácido" into "acido".
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toCaseFolded();
}

bool ascii(const unsigned char* text, int length) {
    return std::all_of(text, text + length, [](unsigned char c) { return c < 0x80; });
}

unsigned char lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Only the sign of the result matters. ASCII example: "abc" against "ABD" gives 'c' - 'd' = -1, so
// it sorts before; "ab" against "abc" falls through to the length difference, -1.
int compareNoCase(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // Plain ASCII (codes, most descriptions) has no accents to take off:
    // its order is that of the lower-case bytes, and an index insert
    // compares a text with a dozen others.
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    if (ascii(p, lengthA) && ascii(q, lengthB)) {
        for (int i = 0; i < lengthA && i < lengthB; ++i)
            if (const int d = lower(p[i]) - lower(q[i]))
                return d;
        return lengthA - lengthB;
    }
    const QString x = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString y = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    // Equal keys, such as "acido" and "ácido", are ordered by a case-insensitive compare, which
    // still tells accents apart.
    const int byKey = sortKey(x).compare(sortKey(y));
    return byKey != 0 ? byKey : x.compare(y, Qt::CaseInsensitive);
}

} // namespace

// ----------------------------------------------------------- Connection

Connection::Connection(const QString& path)
    : path_(path.isEmpty() ? QStringLiteral(":memory:") : path), serial_(nextSerial++) {
    // A missing file is created. NOMUTEX leaves the handle without SQLite's own locking, so it
    // must not be used by two threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &db_, flags, nullptr);
    // A failed open may still return a handle that carries the message; it is closed before
    // throwing.
    if (rc != SQLITE_OK) {
        const QString message =
            db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(
            QStringLiteral("Não foi possível abrir o banco de dados '%1': %2").arg(path_, message));
    }
    // Only file databases get an in-use record, held for the connection's lifetime.
    if (path_ != QStringLiteral(":memory:"))
        inUse_ = std::make_unique<files::InUse>(path_, files::Use::Database);
    // With extended codes, raiseError masks rc down to the primary code.
    sqlite3_extended_result_codes(db_, 1);
    // SQLite retries a locked database for up to this many milliseconds before returning busy.
    sqlite3_busy_timeout(db_, busyTimeout_);
    // Sorts and DISTINCT work in memory: a query keeps all its rows in
    // memory afterwards anyway, and past the page cache's size a temporary
    // file made their cost grow faster than the rows.
    sqlite3_exec(db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    oracle::registerFunctions(db_);
    // SQL that names COLLATE KVNOCASE sorts and compares with compareNoCase.
    sqlite3_create_collation_v2(db_, "KVNOCASE", SQLITE_UTF8, nullptr, compareNoCase, nullptr);
}

// Registrations pointing here are removed, though an empty list may stay under its name;
// findConnection treats an empty list as not found.
Connection::~Connection() {
    // Forget the names that still point here.
    for (auto& regs : registry())
        std::erase_if(regs, [this](const Registration& r) { return r.connection == this; });
    // Statements a query still holds keep the handle alive until finalized.
    sqlite3_close_v2(db_);
}

void Connection::setBusyTimeout(int milliseconds) {
    // Negative values become 0; a timeout of 0 makes a locked database fail at once.
    busyTimeout_ = std::max(0, milliseconds);
    sqlite3_busy_timeout(db_, busyTimeout_);
}

void Connection::raiseError(int rc) {
    // A routine's stored exception takes priority over rc. It is cleared before rethrowing, so it
    // is raised only once.
    if (routineError_) {
        std::exception_ptr error = std::move(routineError_);
        routineError_ = nullptr;
        std::rethrow_exception(error);
    }
    // An extended code such as SQLITE_BUSY_SNAPSHOT reduces to SQLITE_BUSY here.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw BusyError(
            QStringLiteral("O banco de dados está bloqueado por outro usuário; a operação "
                           "desistiu após esperar %1 ms. Tente novamente mais tarde.")
                .arg(busyTimeout_));
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
}

void Connection::exec(const char* sql) {
    // Clears an error left by an earlier statement, so it is not rethrown for this one.
    routineError_ = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raiseError(rc);
}

bool Connection::inTransaction() const {
    // SQLite leaves autocommit mode only while a BEGIN is open.
    return sqlite3_get_autocommit(db_) == 0;
}

void Connection::startTransaction() {
    if (inTransaction())
        throw DatabaseError(QStringLiteral("Já existe uma transação ativa nesta conexão"));
    // IMMEDIATE takes the write lock at once, so a busy database fails here rather than at the
    // first write.
    exec("BEGIN IMMEDIATE");
}

void Connection::commit() {
    if (!inTransaction())
        throw DatabaseError(QStringLiteral("Não há transação ativa para confirmar"));
    exec("COMMIT");
}

void Connection::rollback() {
    if (!inTransaction())
        throw DatabaseError(QStringLiteral("Não há transação ativa para desfazer"));
    exec("ROLLBACK");
}

void Connection::executeScript(const QString& sql) {
    exec(sql.toUtf8().constData());
}

void Connection::addRoutine(Routine routine) {
    const Routine& stored = routines_.add(std::move(routine));
    // Routines that are not functions are only stored, for findRoutine.
    if (!stored.isFunction)
        return;
    // SQLite owns the binding and frees it when the function is replaced
    // or the connection closes.
    auto* binding = new FunctionBinding{this, &stored};
    // The SQL function takes exactly the routine's number of inputs.
    const int rc = sqlite3_create_function_v2(
        db_, stored.name.toUtf8().constData(), stored.inputCount(), SQLITE_UTF8, binding,
        callFunction, nullptr, nullptr, [](void* p) { delete static_cast<FunctionBinding*>(p); });
    if (rc != SQLITE_OK)
        raiseError(rc);
}

const Routine* Connection::findRoutine(const QString& name) const {
    return routines_.find(name);
}

// ------------------------------------------------------------- Database

Database::Database(QString name, Connection* connection)
    : name_(std::move(name)), connection_(connection) {
    reRegister();
}

Database::~Database() {
    // Clearing the connection first makes reRegister drop this Database's entries and add none.
    connection_ = nullptr;
    reRegister();
}

void Database::setDatabaseName(const QString& name) {
    name_ = name;
    reRegister();
}

void Database::setConnection(Connection* connection) {
    connection_ = connection;
    reRegister();
}

// Entries owned by this Database are removed under every name, and names left empty are dropped.
// It is then added under its upper-cased name only when it has a name and a connection, so each
// Database has at most one registration.
void Database::reRegister() {
    auto& names = registry();
    for (auto it = names.begin(); it != names.end();) {
        std::erase_if(it.value(), [this](const Registration& r) { return r.owner == this; });
        it = it.value().empty() ? names.erase(it) : std::next(it);
    }
    if (!name_.isEmpty() && connection_)
        names[name_.toUpper()].push_back({this, connection_});
}

// Example: two Databases named "erp" and "ERP" share one key, and the later registration wins
// until it goes; after that the earlier one's connection is returned.
Connection* findConnection(const QString& name) {
    const auto it = registry().constFind(name.toUpper());
    if (it == registry().constEnd() || it->empty())
        return nullptr;
    return it->back().connection;
}

// Throws DatabaseError when no registration exists for the name.
Connection& connectionByName(const QString& name) {
    if (Connection* c = findConnection(name))
        return *c;
    throw DatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(name));
}

} // namespace kovrel::db
