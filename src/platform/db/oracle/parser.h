#pragma once

#include "db/oracle/ast.h"
#include "db/oracle/tokenizer.h"

#include <QString>
#include <vector>

namespace kovrel::db::oracle {

// Parses one statement (SELECT, INSERT, UPDATE or DELETE) from its tokens.
// Syntax errors raise DatabaseError with Oracle's message; statements and
// constructs outside the supported dialect raise UnsupportedSqlError; a
// second statement after ';' raises DatabaseError.
ast::Statement parseStatement(const std::vector<Token>& tokens);

// Raises UnsupportedSqlError naming `construct`.
[[noreturn]] void unsupported(const QString& construct);

} // namespace kovrel::db::oracle
