#pragma once

#include "db/oracle/ast.h"
#include "db/oracle/types.h"

#include <QString>
#include <vector>

namespace kovrel::db::oracle {

// Writes a parsed Oracle statement as SQLite SQL with Oracle's meaning,
// calling the functions that registerFunctions installs. Rewrites the
// statement's "(+)" joins on the way (the AST is consumed).
// `columnTypes`, when given, receives the type of each result column
// of a SELECT (empty for other statements and for "*").
QString emitStatement(ast::Statement& statement, std::vector<ValueType>* columnTypes = nullptr);

std::vector<ValueType> resultTypes(const ast::Statement& statement);

} // namespace kovrel::db::oracle
