#include "db/oracle/adapter.h"

#include "db/oracle/emitter.h"
#include "db/oracle/parser.h"
#include "db/oracle/tokenizer.h"

#include <QHash>
#include <QMutex>
#include <sqlite3.h>

namespace kovrel::db::oracle {

namespace {

Translation translateUncached(const QString& oracleSql) {
    const std::vector<Token> tokens = tokenize(oracleSql);
    Translation t;
    for (const Token& tk : tokens) {
        if (tk.kind == Token::Parameter && !t.parameters.contains(tk.text))
            t.parameters << tk.text;
    }
    ast::Statement statement = parseStatement(tokens);
    t.sql = emitStatement(statement, &t.columnTypes, &t.nullsClauses);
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

Translation translate(const QString& oracleSql) {
    // Statements built with values written in would grow the cache without
    // end: it is emptied when it gets large.
    constexpr qsizetype maxEntries = 2000;
    static QMutex mutex;
    static QHash<QString, Translation> cache;
    {
        QMutexLocker lock(&mutex);
        auto it = cache.constFind(oracleSql);
        if (it != cache.constEnd())
            return *it;
    }
    Translation t = translateUncached(oracleSql);
    QMutexLocker lock(&mutex);
    if (cache.size() >= maxEntries)
        cache.clear();
    // The text may be a literal of a library unloaded later: the key keeps
    // a copy of its own.
    cache.insert(QString(oracleSql.constData(), oracleSql.size()), t);
    return t;
}

} // namespace kovrel::db::oracle
