/*
 * Runs a named routine of a connection and shows its results as a one-record dataset. The
 * parameter list is built lazily from the routine's declaration and kept until the connection,
 * database name or routine name changes; each of these setters closes the dataset and marks the
 * list stale. execProc copies the bound inputs onto a fresh list, runs the body inside a savepoint
 * followed by a written-rows check, and copies the non-input parameters back. open turns those
 * results into the columns of a single row.
 */
#include "db/storedproc.h"

#include "db/common/errors.h"
#include "db/connection.h"
#include "db/routine.h"
#include "db/sqlitevalue.h"
#include "db/writtenrows.h"

namespace kovrel::db {

StoredProc::StoredProc(Connection* connection, const QString& name)
    : connection_(connection), name_(name) {}

StoredProc::~StoredProc() = default;

void StoredProc::setConnection(Connection* connection) {
    close();
    connection_ = connection;
    paramsMade_ = false;
}

void StoredProc::setDatabaseName(const QString& name) {
    close();
    databaseName_ = name;
    paramsMade_ = false;
}

Connection& StoredProc::connection() const {
    // An explicitly set connection wins over the database name.
    if (connection_)
        return *connection_;
    if (!databaseName_.isEmpty())
        return connectionByName(databaseName_);
    throw DatabaseError(QStringLiteral("Procedimento armazenado sem banco de dados"));
}

void StoredProc::setStoredProcName(const QString& name) {
    close();
    name_ = name;
    paramsMade_ = false;
}

const Routine& StoredProc::routine(Connection& c) const {
    if (const Routine* r = c.findRoutine(name_))
        return *r;
    throw DatabaseError(QStringLiteral("Procedimento armazenado '%1' não encontrado").arg(name_));
}

Params& StoredProc::params() {
    if (!paramsMade_) {
        // The old list goes to assignValues before it is replaced, so values set before a rebuild
        // can carry over to the newly declared parameters.
        Params fresh = routine(connection()).makeParams();
        fresh.assignValues(params_);
        params_ = std::move(fresh);
        paramsMade_ = true;
    }
    return params_;
}

namespace {

bool isInput(const Param& p) {
    return p.direction() == ParamDirection::Input || p.direction() == ParamDirection::InputOutput;
}

// Undoes a failed call's writes, as the server undoes a failed statement.
class CallSavepoint {
public:
    // The savepoint opens in the constructor. Unless release() is reached, the destructor rolls
    // back to it, so an exception from the body or the check undoes only this call's writes.
    explicit CallSavepoint(Connection& c) : c_(c) { c_.executeScript("SAVEPOINT kovrel_call"); }
    ~CallSavepoint() {
        if (open_) {
            try {
                c_.executeScript("ROLLBACK TO kovrel_call; RELEASE kovrel_call");
            } catch (...) { // the routine's own error is the one to report
            }
        }
    }
    void release() {
        // open_ is cleared only after RELEASE succeeds, so if RELEASE throws, the destructor still
        // rolls back.
        c_.executeScript("RELEASE kovrel_call");
        open_ = false;
    }

private:
    Connection& c_;
    bool open_ = true;
};

} // namespace

void StoredProc::execProc() {
    Connection& c = connection();
    const Routine& r = routine(c);
    Params& mine = params();

    // The routine works on a fresh list so that it sees exactly the
    // declared parameters with the caller's inputs (unset ones NULL).
    Params call = r.makeParams();
    for (int i = 0; i < call.count(); ++i) {
        Param& p = call[i];
        const Param* given = mine.findParam(p.name());
        // Only input and in/out parameters the caller bound are copied, reshaped by coerceValue to
        // the declared type.
        if (isInput(p) && given && given->isBound())
            p.setValue(coerceValue(given->value(), p.dataType()));
    }
    {
        // What the routine wrote is checked against the declared types as
        // every translated write is; a refusal undoes the whole call.
        CallSavepoint savepoint(c);
        WrittenRowsCheck written(c);
        r.body(c, call);
        // The check runs after the body; if it throws, release is skipped and the savepoint's
        // destructor undoes the body's writes.
        written.check();
        savepoint.release();
    }
    for (int i = 0; i < call.count(); ++i) {
        const Param& p = call[i];
        if (p.direction() == ParamDirection::Input)
            continue;
        Param& out = mine.paramByName(p.name());
        // Results are copied back by name; an unbound result clears the caller's value, so no
        // stale value from an earlier call remains.
        if (p.isBound())
            out.setValue(p.value());
        else
            out.clear();
    }
}

void StoredProc::open() {
    if (active())
        return;
    execProc();
    QList<Column> columns;
    QVariantList row;
    for (int i = 0; i < params_.count(); ++i) {
        const Param& p = params_[i];
        if (p.direction() == ParamDirection::Input)
            continue;
        // Text columns are given size 255, all others 0.
        columns.append({p.name(), p.dataType(), p.dataType() == FieldType::String ? 255 : 0});
        row.append(p.value());
    }
    setData(std::move(columns), {row});
    BufferedDataset::open();
}

void StoredProc::close() {
    if (!active())
        return;
    BufferedDataset::close();
    setData({}, {});
}

} // namespace kovrel::db
