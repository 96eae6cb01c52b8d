#include "db/oracle/adapter.h"

#include "db/oracle/cache.h"
#include "db/oracle/emitter.h"
#include "db/oracle/parser.h"
#include "db/oracle/schema.h"
#include "db/oracle/tokenizer.h"

#include <sqlite3.h>

namespace kovrel::db::oracle {

namespace {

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
