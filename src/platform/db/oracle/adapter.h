#pragma once

#include <QString>

#include "db/oracle/translation.h"

struct sqlite3;

namespace kovrel::db::oracle {

// Translates one Oracle statement (the dialect the ERP's SQL is written
// in) into SQLite with Oracle's semantics for the schema of `db`: the
// declared types of its columns type the expressions and convert what
// INSERT and UPDATE write. Without a connection columns have no type.
// Results are cached per text (and per connection and its schema).
// Raises UnsupportedSqlError naming the construct it cannot translate,
// and DatabaseError with Oracle's message for a statement Oracle refuses
// (a second statement after ';', inconsistent types, ...).
Translation translate(const QString& oracleSql, sqlite3* db = nullptr);

// The translation's SQL for one connection: each NULLS clause in
// `nullsClauses` dropped where that connection's schema declares the
// column NOT NULL in the tables it may belong to.
QString withoutNeedlessNulls(const Translation& t, sqlite3* db);

// Installs on a SQLite connection everything the translated statements
// rely on: the Oracle functions (nvl, decode, to_char, to_date,
// to_number, trunc, upper/lower folding accented letters, substr, instr,
// length, sysdate, ...), case-sensitive LIKE, the collation rules, and
// the connection's cache of translations (freed when it closes).
void registerFunctions(sqlite3* db);

} // namespace kovrel::db::oracle
