/*
 * Each RoutineSet constructed appends its area and installer to one process-wide list, and
 * installRoutines runs the installers on a connection in registration order.
 */
#include "erpdb/routines.h"

#include <utility>
#include <vector>

namespace kovrel::erpdb {

namespace {

struct Entry {
    const char* area;
    RoutineSet::Installer installer;
};

std::vector<Entry>& sets() {
    // A function-local static is built on first call, so RoutineSet objects constructed from other
    // files' static initialisers always find the list ready.
    static std::vector<Entry> all;
    return all;
}

} // namespace

RoutineSet::RoutineSet(const char* area, Installer installer) {
    sets().push_back({area, std::move(installer)});
}

void installRoutines(db::Connection& connection) {
    for (const Entry& e : sets())
        e.installer(connection);
}

} // namespace kovrel::erpdb
