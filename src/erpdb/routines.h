#pragma once

#include <functional>

namespace kovrel::db {
class Connection;
}

namespace kovrel::erpdb {

// The ERP database's stored procedures and functions are C++ routines
// (db/routine.h) installed on each connection that opens the database.
//
// Adding routines: write them in a .cpp of this folder, grouped by area,
// and register the group with a RoutineSet object at namespace scope:
//
//   namespace {
//   void addPurchasing(db::Connection& c)
//   {
//       c.addRoutine(db::Routine::procedure("C_EXEMPLO", {...}, body));
//   }
//   const erpdb::RoutineSet purchasing{"purchasing", addPurchasing};
//   } // namespace
//
// installRoutines runs every registered set on the connection.
class RoutineSet {
public:
    using Installer = std::function<void(db::Connection&)>;
    RoutineSet(const char* area, Installer installer);
};

// Installs every routine of the ERP database on `connection`.
void installRoutines(db::Connection& connection);

} // namespace kovrel::erpdb
