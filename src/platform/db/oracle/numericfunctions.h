#pragma once

struct sqlite3;

namespace kovrel::db::oracle {

// Installs MOD, POWER, SQRT, EXP, LN and LOG with Oracle's decimal results
// and its ORA-01428 for an argument outside the function's domain.
void registerNumericFunctions(sqlite3* db);

} // namespace kovrel::db::oracle
