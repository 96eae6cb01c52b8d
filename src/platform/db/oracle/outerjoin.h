#pragma once

#include "db/oracle/ast.h"

namespace kovrel::db::oracle {

// Rewrites the "(+)" outer joins of one SELECT's WHERE clause into LEFT
// JOINs: each outer-joined table is attached after the table it is joined
// to, with every "(+)" condition on it (those against constants too) in
// its ON clause; the other conditions stay in WHERE. Raises DatabaseError
// with Oracle's message for the forms Oracle refuses: "(+)" under OR or
// IN, against a subquery, on two tables in one condition, a table
// outer-joined to two tables, two tables outer-joined to each other,
// "(+)" outside WHERE or together with ANSI joins. Subqueries are left to
// their own rewrite.
void rewriteOuterJoins(ast::SelectCore& core);

// Raises the "not allowed here" error when `e` carries a "(+)" outside
// its subqueries (for UPDATE and DELETE conditions).
void refuseOuterJoinMarks(const ast::Expr* e);

} // namespace kovrel::db::oracle
