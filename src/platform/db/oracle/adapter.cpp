#include "db/oracle/adapter.h"

#include "db/oracle/emitter.h"
#include "db/oracle/parser.h"
#include "db/oracle/tokenizer.h"

#include <QHash>
#include <QMutex>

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
    t.sql = emitStatement(statement, &t.columnTypes);
    return t;
}

} // namespace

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
    cache.insert(oracleSql, t);
    return t;
}

} // namespace kovrel::db::oracle
