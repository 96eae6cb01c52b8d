#pragma once

#include "db/oracle/ast.h"

namespace kovrel::db::oracle {

// The type of an expression where it follows from the expression itself;
// Unknown where only the data can tell (a column, a parameter, NVL of a
// column).
enum class ValueType { Unknown, Number, Text, Date };

ValueType typeOf(const ast::Expr& e);

// The type of a query's first result column (a scalar subquery's value).
ValueType firstColumnType(const ast::Query& q);

// SYSDATE (written as a column name).
bool isSysdate(const ast::Expr& e);

} // namespace kovrel::db::oracle
