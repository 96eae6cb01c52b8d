#pragma once

struct sqlite3;

namespace kovrel::db::oracle {

// Installs + - * / with Oracle's decimal and date arithmetic (ora_add,
// ora_sub, ora_mul, ora_div) and the chains of them and || (ora_calc,
// with ora_list handing it its operands in groups).
void registerArithmetic(sqlite3* db);

} // namespace kovrel::db::oracle
