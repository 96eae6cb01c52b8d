#pragma once

#include "db/param.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace kovrel::db {

class Connection;

// A stored procedure or function of the database, written in C++.
//
// A routine declares its parameters (name, direction, type) in order; a
// function also declares its result type and its value goes into the
// parameter "Result". The body reads its inputs and writes its outputs
// through `params` (one Param per declared parameter, found by name) and
// may run queries on `connection`. ERP refusals are raised with
// raiseApplicationError, so they read "ORA-20xxx: text" as the server's.
//
//   db::Routine r = db::Routine::procedure("REGISTRA_LOG",
//       {{"XCODUSUARIO", db::FieldType::Integer}, {"XACAO", db::FieldType::String}},
//       [](db::Connection& c, db::Params& p) { ... });
//   connection.addRoutine(std::move(r));
//
// A function is also callable inside SQL with its input parameters in
// declared order: "select f1_conta_contabil(CodArvore, '') from ...".
struct RoutineParam {
    QString name;
    FieldType type = FieldType::String;
    ParamDirection direction = ParamDirection::Input;
};

using RoutineBody = std::function<void(Connection& connection, Params& params)>;

struct Routine {
    QString name;               // upper case
    QList<RoutineParam> params; // in declared order; no "Result" entry
    bool isFunction = false;
    FieldType resultType = FieldType::Unknown;
    RoutineBody body;

    static Routine procedure(QString name, QList<RoutineParam> params, RoutineBody body);
    static Routine function(QString name, QList<RoutineParam> params, FieldType resultType,
                            RoutineBody body);

    // A fresh parameter list for one call: the declared parameters, then
    // "Result" for a function.
    Params makeParams() const;
    // Number of Input and InputOutput parameters (the arguments in SQL).
    int inputCount() const;
};

// Routines by name, ignoring case. Adding a name again replaces it.
class RoutineRegistry {
public:
    // Returns the stored routine (its address stays valid until replaced).
    const Routine& add(Routine routine);
    const Routine* find(const QString& name) const;
    QStringList names() const;

private:
    std::map<QString, std::unique_ptr<Routine>> byName_; // key upper case
};

// Raises the ERP's refusal as the database reports it: DatabaseError with
// "ORA-<code>: <text>"; `code` is Oracle's number (-20101 reads ORA-20101).
[[noreturn]] void raiseApplicationError(int code, const QString& text);

} // namespace kovrel::db
