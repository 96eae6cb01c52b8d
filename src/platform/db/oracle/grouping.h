#pragma once

#include "db/oracle/ast.h"

#include <vector>

namespace kovrel::db::oracle {

// Raises Oracle's error for a select item that refers to a column outside
// the groups: ORA-00979 when the query has GROUP BY, ORA-00937 when it
// has aggregates but no GROUP BY; ORA-00979 for such a column in HAVING.
// Subqueries are checked on their own.
void checkGrouping(const ast::SelectCore& core);

// The same for the ORDER BY items of one SELECT, which may also name its
// select items (by alias, position or the same expression): ORA-00979 in
// a grouped SELECT; ORA-01791 for an item outside the select list of a
// DISTINCT one.
void checkOrderItems(const ast::SelectCore& core, const std::vector<const ast::Expr*>& items);

} // namespace kovrel::db::oracle
