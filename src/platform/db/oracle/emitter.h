#pragma once

#include "db/oracle/ast.h"
#include "db/oracle/schema.h"
#include "db/oracle/types.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovrel::db::oracle {

// A NULLS FIRST / NULLS LAST that the outermost ORDER BY of a SELECT
// carries to keep Oracle's place for NULL, on a plain column of the
// query's own tables. Where the schema declares that column NOT NULL the
// clause changes nothing, and dropping it lets SQLite read an index in
// order instead of sorting.
struct NullsClause {
    qsizetype position = 0; // in the SQL text
    qsizetype length = 0;
    QString column;
    QStringList tables; // the tables the column may belong to
};

// Writes a parsed Oracle statement as SQLite SQL with Oracle's meaning,
// calling the functions that registerFunctions installs: each value is
// converted as Oracle converts it implicitly, by the types its literals,
// functions and the columns' declared types in `schema` give it, and
// INSERT and UPDATE convert what they write to the column's declared
// type. Rewrites the statement's "(+)" joins on the way (the AST is
// consumed). Raises DatabaseError with Oracle's message for what Oracle
// refuses when it parses (a date compared with a number, ...).
// `columnTypes`, when given, receives the type of each result column
// of a SELECT (empty for other statements and for "*"); `nulls` the
// clauses that a NOT NULL column makes needless.
QString emitStatement(ast::Statement& statement, Schema& schema,
                      std::vector<ValueType>* columnTypes = nullptr,
                      std::vector<NullsClause>* nulls = nullptr);

} // namespace kovrel::db::oracle
