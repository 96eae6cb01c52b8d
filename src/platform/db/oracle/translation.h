#pragma once

#include "db/oracle/emitter.h"
#include "db/oracle/types.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovrel::db::oracle {

// One Oracle statement translated for SQLite.
struct Translation {
    QString sql;            // the SQLite text; parameters appear as :NAME (upper case)
    QStringList parameters; // upper-case parameter names, each once, in order of first use
    // A SELECT's result column types as the expressions give them (empty
    // when the list has a "*"): text stays text whatever it holds.
    std::vector<ValueType> columnTypes;
    // ORDER BY clauses on NULL that a NOT NULL column makes needless; the
    // connection, which knows the schema, drops them (withoutNeedlessNulls).
    std::vector<NullsClause> nullsClauses;
};

} // namespace kovrel::db::oracle
