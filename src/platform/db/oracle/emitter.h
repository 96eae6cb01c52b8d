#pragma once

#include "db/oracle/ast.h"

#include <QString>

namespace kovrel::db::oracle {

// Writes a parsed Oracle statement as SQLite SQL with Oracle's meaning,
// calling the functions that registerFunctions installs. Rewrites the
// statement's "(+)" joins on the way (the AST is consumed).
QString emitStatement(ast::Statement& statement);

} // namespace kovrel::db::oracle
