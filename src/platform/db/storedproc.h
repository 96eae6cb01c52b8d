#pragma once

#include "db/dataset.h"
#include "db/param.h"

#include <QString>

namespace kovrel::db {

class Connection;
struct Routine;

// Calls a stored procedure or function of the connection by name, with
// in, out and in/out parameters; a function's value is the parameter
// "Result". The parameters are those the routine declares, available as
// soon as the name and the connection are known.
//
// A call is atomic: when the routine fails, what it wrote is undone and
// the error propagates (the connection's transaction, if any, stays).
//
// As a dataset, an opened procedure shows one record whose fields are its
// out, in/out and result parameters after the call.
class StoredProc : public BufferedDataset {
public:
    explicit StoredProc(Connection* connection = nullptr, const QString& name = {});
    ~StoredProc() override;

    void setConnection(Connection* connection);
    void setDatabaseName(const QString& name);
    const QString& databaseName() const { return databaseName_; }
    Connection& connection() const; // raises DatabaseError when there is none

    void setStoredProcName(const QString& name);
    const QString& storedProcName() const { return name_; }

    // Raise DatabaseError when the routine does not exist.
    Params& params();
    Param& paramByName(const QString& name) { return params().paramByName(name); }

    // Runs the routine with the current input values; afterwards the out,
    // in/out and result parameters hold what it returned.
    void execProc();

    void open() override; // execProc, then the one-record view
    void close() override;

private:
    const Routine& routine(Connection& connection) const;

    Connection* connection_ = nullptr;
    QString databaseName_;
    QString name_;
    Params params_;
    bool paramsMade_ = false; // params_ follow the routine's declaration
};

} // namespace kovrel::db
