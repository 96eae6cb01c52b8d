#pragma once

#include "db/oracle/ast.h"

namespace kovrel::db::oracle {

// Raises Oracle's error for a select item that refers to a column outside
// the groups: ORA-00979 when the query has GROUP BY, ORA-00937 when it
// has aggregates but no GROUP BY. Subqueries are checked on their own.
void checkGrouping(const ast::SelectCore& core);

} // namespace kovrel::db::oracle
