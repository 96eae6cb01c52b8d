#pragma once

struct sqlite3;

namespace kovrel::db::oracle {

// Installs the functions of Oracle's implicit conversions and the decimal
// SUM that the translated statements call.
void registerConversions(sqlite3* db);

} // namespace kovrel::db::oracle
