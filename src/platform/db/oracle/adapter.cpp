#include "db/oracle/adapter.h"

#include "db/common/errors.h"
#include "db/oracle/cache.h"
#include "db/oracle/emitter.h"
#include "db/oracle/parser.h"
#include "db/oracle/schema.h"
#include "db/oracle/tokenizer.h"

#include <cstring>
#include <sqlite3.h>

namespace kovrel::db::oracle {

namespace {

// SQLite's parser reads a few dozen levels of nested calls, subqueries
// and CASE, fewer than the adapter takes: a deep statement it cannot read
// is refused as too complex rather than with SQLite's own words.
void checkParserDepth(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s, nullptr);
    const bool tooDeep =
        rc != SQLITE_OK && std::strcmp(sqlite3_errmsg(db), "parser stack overflow") == 0;
    sqlite3_finalize(s);
    if (tooDeep)
        throw UnsupportedSqlError(
            QStringLiteral("Instrução SQL complexa demais para o adaptador Oracle: funções, "
                           "subconsultas ou CASE aninhados além do que o banco de dados lê"));
}

Translation translateUncached(const QString& oracleSql, sqlite3* db) {
    const std::vector<Token> tokens = tokenize(oracleSql);
    Translation t;
    for (const Token& tk : tokens) {
        if (tk.kind == Token::Parameter && !t.parameters.contains(tk.text))
            t.parameters << tk.text;
    }
    ast::Statement statement = parseStatement(tokens);
    Schema schema(db);
    t.sql = emitStatement(statement, schema, &t.columnTypes, &t.nullsClauses);
    // SQLite reads this many levels of anything (with the calls that
    // convert values around them) without fail.
    constexpr int shallow = 8;
    if (db && statement.depth > shallow)
        checkParserDepth(db, t.sql);
    return t;
}

// Whether the column is in one of the tables and NOT NULL in every one
// that has it (it names one of them in a valid statement).
bool declaredNotNull(sqlite3* db, const NullsClause& c) {
    const QByteArray column = c.column.toUtf8();
    bool found = false;
    for (const QString& table : c.tables) {
        int notNull = 0;
        if (sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(),
                                          column.constData(), nullptr, nullptr, &notNull, nullptr,
                                          nullptr) != SQLITE_OK)
            continue;
        if (!notNull)
            return false;
        found = true;
    }
    return found;
}

} // namespace

QString withoutNeedlessNulls(const Translation& t, sqlite3* db) {
    QString sql = t.sql;
    // From the end, so the earlier positions stay where they are.
    for (auto c = t.nullsClauses.rbegin(); c != t.nullsClauses.rend(); ++c)
        if (declaredNotNull(db, *c))
            sql.remove(c->position, c->length);
    return sql;
}

Translation translate(const QString& oracleSql, sqlite3* db) {
    return cachedTranslation(oracleSql, db, [&] { return translateUncached(oracleSql, db); });
}

} // namespace kovrel::db::oracle
