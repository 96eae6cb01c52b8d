#include "db/oracle/emitter.h"

#include "db/errors.h"
#include "db/oracle/datetime.h"
#include "db/oracle/grouping.h"
#include "db/oracle/outerjoin.h"
#include "db/oracle/parser.h"
#include "db/oracle/types.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

// How an Oracle function is written for SQLite.
struct FunctionRule {
    const char* sqlite; // name to call; nullptr: written by a rule of its own
    int minArgs;
    int maxArgs; // -1: no limit
};

const QHash<QString, FunctionRule>& functionRules() {
    static const QHash<QString, FunctionRule> rules = {
        {QStringLiteral("NVL"), {nullptr, 2, 2}},
        {QStringLiteral("NVL2"), {nullptr, 3, 3}},
        {QStringLiteral("DECODE"), {nullptr, 3, -1}},
        {QStringLiteral("TO_CHAR"), {"ora_to_char", 1, 2}},
        {QStringLiteral("TO_DATE"), {"ora_to_date", 1, 2}},
        {QStringLiteral("TO_NUMBER"), {"ora_to_number", 1, 2}},
        {QStringLiteral("TRUNC"), {"ora_trunc", 1, 2}},
        {QStringLiteral("ROUND"), {"ora_round", 1, 2}},
        {QStringLiteral("UPPER"), {"ora_upper", 1, 1}},
        {QStringLiteral("LOWER"), {"ora_lower", 1, 1}},
        {QStringLiteral("SUBSTR"), {"ora_substr", 2, 3}},
        {QStringLiteral("INSTR"), {"ora_instr", 2, 4}},
        {QStringLiteral("LENGTH"), {"ora_length", 1, 1}},
        {QStringLiteral("REPLACE"), {"ora_replace", 2, 3}},
        {QStringLiteral("LTRIM"), {"ora_ltrim", 1, 2}},
        {QStringLiteral("RTRIM"), {"ora_rtrim", 1, 2}},
        {QStringLiteral("TRIM"), {"ora_trim", 1, 1}},
        {QStringLiteral("MOD"), {"ora_mod", 2, 2}},
        {QStringLiteral("CONCAT"), {"ora_concat", 2, 2}},
        {QStringLiteral("GREATEST"), {"ora_greatest", 2, -1}},
        {QStringLiteral("LEAST"), {"ora_least", 2, -1}},
        {QStringLiteral("COALESCE"), {"coalesce", 2, -1}},
        {QStringLiteral("NULLIF"), {"nullif", 2, 2}},
        {QStringLiteral("COUNT"), {"count", 1, 1}},
        {QStringLiteral("SUM"), {"ora_sum", 1, 1}},
        {QStringLiteral("AVG"), {"avg", 1, 1}},
        {QStringLiteral("MIN"), {"min", 1, 1}},
        {QStringLiteral("MAX"), {"max", 1, 1}},
        {QStringLiteral("ABS"), {"abs", 1, 1}},
        {QStringLiteral("SIGN"), {"sign", 1, 1}},
        {QStringLiteral("CEIL"), {"ceil", 1, 1}},
        {QStringLiteral("FLOOR"), {"floor", 1, 1}},
        {QStringLiteral("POWER"), {"power", 2, 2}},
        {QStringLiteral("SQRT"), {"sqrt", 1, 1}},
        {QStringLiteral("EXP"), {"exp", 1, 1}},
        {QStringLiteral("LN"), {"ln", 1, 1}},
        {QStringLiteral("LOG"), {"log", 2, 2}},
    };
    return rules;
}

// Oracle built-ins this adapter does not emulate: refused by name rather
// than left to a SQLite function of the same name or a missing one.
const QSet<QString>& unsupportedFunctions() {
    static const QSet<QString> names = [] {
        const QStringList list =
            QStringLiteral(
                "LPAD RPAD INITCAP ADD_MONTHS MONTHS_BETWEEN LAST_DAY NEXT_DAY CHR ASCII TRANSLATE "
                "SOUNDEX INSTRB SUBSTRB LENGTHB LISTAGG WM_CONCAT REGEXP_LIKE REGEXP_SUBSTR "
                "REGEXP_REPLACE REGEXP_INSTR SYS_GUID USERENV SYS_CONTEXT NLS_UPPER NLS_LOWER "
                "NLSSORT "
                "TO_TIMESTAMP TO_CLOB STDDEV VARIANCE MEDIAN ROW_NUMBER RANK DENSE_RANK LAG LEAD "
                "BITAND "
                "DUMP VSIZE NUMTODSINTERVAL NUMTOYMINTERVAL NEW_TIME SYS_EXTRACT_UTC EMPTY_CLOB "
                "EMPTY_BLOB HEXTORAW RAWTOHEX ROWIDTOCHAR CHARTOROWID CONVERT TZ_OFFSET")
                .split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return names;
}

bool plainIdentifier(const QString& name) {
    if (name.isEmpty() || name[0].isDigit())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
            return false;
    }
    const QByteArray utf8 = name.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) == 0;
}

QString quoteIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString identifier(const QString& name, bool quoted) {
    return quoted || !plainIdentifier(name) ? quoteIdentifier(name) : name;
}

QString stringLiteral(const QString& value) {
    return QLatin1Char('\'') + QString(value).replace(QLatin1String("'"), QLatin1String("''")) +
           QLatin1Char('\'');
}

bool isComparison(const Expr& e) {
    static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"),
                                      QStringLiteral("<"),  QStringLiteral(">"),
                                      QStringLiteral("<="), QStringLiteral(">=")};
    return e.kind == Expr::Binary && ops.contains(e.text);
}

class Emitter {
public:
    explicit Emitter(std::vector<NullsClause>* nulls) : nulls_(nulls) {}

    QString statement(Statement& s) {
        std::vector<Source> sources;
        if (s.table)
            collectSources(*s.table, sources);
        Scope scope(*this, std::move(sources));
        switch (s.kind) {
        case Statement::Select:
            outermost_ = s.query.get();
            return query(*s.query);
        case Statement::Insert: {
            QString sql = QStringLiteral("INSERT INTO ") + tableName(*s.table);
            if (!s.table->alias.isEmpty())
                sql += QStringLiteral(" AS ") + identifier(s.table->alias, false);
            if (!s.columns.isEmpty()) {
                QStringList cols;
                for (qsizetype k = 0; k < s.columns.size(); ++k)
                    cols << identifier(s.columns[k], s.columnsQuoted[k]);
                sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            if (s.query)
                return sql + QLatin1Char(' ') + query(*s.query);
            QStringList values;
            for (auto& v : s.values) {
                refuseOuterJoinMarks(v.get());
                values << expr(*v);
            }
            return sql + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        }
        case Statement::Update: {
            QString sql = QStringLiteral("UPDATE ") + target(*s.table) + QStringLiteral(" SET ");
            QStringList sets;
            for (auto& a : s.set) {
                refuseOuterJoinMarks(a.value.get());
                sets << identifier(a.column, a.quoted) + QStringLiteral(" = ") + expr(*a.value);
            }
            sql += sets.join(QStringLiteral(", "));
            return sql + where(s.where.get());
        }
        case Statement::Delete:
            return QStringLiteral("DELETE FROM ") + target(*s.table) + where(s.where.get());
        }
        return {};
    }

private:
    QString where(Expr* w) {
        if (!w)
            return {};
        refuseOuterJoinMarks(w);
        return QStringLiteral(" WHERE ") + expr(*w);
    }

    QString target(const TableRef& t) {
        QString sql = tableName(t);
        if (!t.alias.isEmpty())
            sql += QStringLiteral(" AS ") + identifier(t.alias, false);
        return sql;
    }

    QString tableName(const TableRef& t) {
        QStringList parts;
        for (qsizetype k = 0; k < t.name.size(); ++k)
            parts << identifier(t.name[k], t.quoted && k == t.name.size() - 1);
        return parts.join(u'.');
    }

    // ---- queries ----

    // Drops parentheses SQLite does not need, so that result columns keep
    // their declared types: "(select ...)" around one SELECT, and around a
    // whole query that has no ORDER BY of its own.
    static void unwrap(Query& q) {
        for (QueryTerm& t : q.terms) {
            while (t.nested && t.nested->terms.size() == 1 && t.nested->orderBy.empty()) {
                QueryTerm inner = std::move(t.nested->terms[0]);
                t = std::move(inner);
            }
        }
        if (q.terms.size() == 1 && q.terms[0].nested &&
            (q.orderBy.empty() || q.terms[0].nested->orderBy.empty())) {
            QueryPtr inner = std::move(q.terms[0].nested);
            q.terms = std::move(inner->terms);
            q.operators = std::move(inner->operators);
            if (q.orderBy.empty())
                q.orderBy = std::move(inner->orderBy);
            unwrap(q);
        }
    }

    QString query(Query& q) {
        unwrap(q);
        QString sql;
        const bool wrapNested = q.terms.size() > 1 || !q.orderBy.empty();
        for (size_t k = 0; k < q.terms.size(); ++k) {
            if (k > 0)
                sql += QLatin1Char(' ') + q.operators[static_cast<qsizetype>(k - 1)] +
                       QLatin1Char(' ');
            QueryTerm& t = q.terms[k];
            if (t.core)
                sql += core(*t.core);
            else if (wrapNested)
                // SQLite takes neither parentheses around a compound's
                // operand nor an ORDER BY after a parenthesised query.
                sql += QStringLiteral("SELECT * FROM (") + query(*t.nested) + QLatin1Char(')');
            else
                sql += query(*t.nested);
        }
        if (!q.orderBy.empty()) {
            const SelectCore* own = &q == outermost_ ? plainCore(q) : nullptr;
            sql += QStringLiteral(" ORDER BY ");
            for (size_t k = 0; k < q.orderBy.size(); ++k) {
                OrderItem& o = q.orderBy[k];
                refuseOuterJoinMarks(o.expr.get());
                if (k > 0)
                    sql += QStringLiteral(", ");
                sql += expr(*o.expr);
                if (o.descending)
                    sql += QStringLiteral(" DESC");
                // Oracle sorts NULL above every value.
                const bool nullsFirst =
                    o.nulls == OrderItem::First || (o.nulls == OrderItem::Default && o.descending);
                const QString clause =
                    nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
                if (own && nulls_) {
                    NullsClause c;
                    if (ownColumn(*own, *o.expr, c)) {
                        c.position = sql.size();
                        c.length = clause.size();
                        nulls_->push_back(std::move(c));
                    }
                }
                sql += clause;
            }
        }
        return sql;
    }

    // The one SELECT of a query whose rows keep the NOT NULL of their
    // tables' columns: no set operator and no outer join, which give
    // NULL in such columns.
    static const SelectCore* plainCore(const Query& q) {
        if (q.terms.size() != 1 || !q.terms[0].core)
            return nullptr;
        const SelectCore& c = *q.terms[0].core;
        for (const auto& t : c.from)
            if (hasOuterJoin(*t))
                return nullptr;
        return &c;
    }

    static bool hasOuterJoin(const TableRef& t) {
        if (t.kind != TableRef::Join)
            return false;
        return (t.join != QStringLiteral(",") && t.join != QStringLiteral("JOIN") &&
                t.join != QStringLiteral("CROSS JOIN")) ||
               hasOuterJoin(*t.left) || hasOuterJoin(*t.right);
    }

    // Whether an ORDER BY item is a column of one of the SELECT's own
    // tables (not a select-list alias, which Oracle reads first, nor a
    // column of a subquery in FROM); fills the column and its tables.
    static bool ownColumn(const SelectCore& c, const Expr& e, NullsClause& out) {
        if (e.kind != Expr::Column || isSysdate(e) || e.qualifiers.size() > 1)
            return false;
        if (e.qualifiers.isEmpty())
            for (const SelectItem& item : c.items)
                if (!item.alias.isEmpty() && item.alias.compare(e.text, Qt::CaseInsensitive) == 0)
                    return false;
        std::vector<const TableRef*> tables;
        for (const auto& t : c.from)
            baseTables(*t, tables);
        for (const TableRef* t : tables) {
            const QString name = !t->alias.isEmpty() ? t->alias
                                 : t->name.isEmpty() ? QString()
                                                     : t->name.last();
            if (!e.qualifiers.isEmpty() &&
                name.compare(e.qualifiers.last(), Qt::CaseInsensitive) != 0)
                continue;
            // A table of another schema or a subquery: nothing to look up.
            if (t->kind != TableRef::Table || t->name.size() != 1)
                return false;
            out.tables << t->name.last();
        }
        out.column = e.text;
        return !out.tables.isEmpty();
    }

    static void baseTables(const TableRef& t, std::vector<const TableRef*>& out) {
        if (t.kind == TableRef::Join) {
            baseTables(*t.left, out);
            baseTables(*t.right, out);
        } else {
            out.push_back(&t);
        }
    }

    QString core(SelectCore& c) {
        checkGrouping(c);
        rewriteOuterJoins(c);
        std::vector<Source> sources;
        for (const auto& t : c.from)
            collectSources(*t, sources);
        Scope scope(*this, std::move(sources));
        QString sql = QStringLiteral("SELECT ");
        if (c.distinct)
            sql += QStringLiteral("DISTINCT ");
        QStringList items;
        for (auto& item : c.items)
            items << selectItem(item);
        sql += items.join(QStringLiteral(", "));
        QStringList from;
        for (auto& t : c.from)
            from << tableRef(*t);
        sql += QStringLiteral(" FROM ") + from.join(QStringLiteral(", "));
        if (c.where)
            sql += QStringLiteral(" WHERE ") + expr(*c.where);
        if (!c.groupBy.empty()) {
            QStringList groups;
            for (auto& g : c.groupBy)
                groups << expr(*g);
            sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
        }
        if (c.having)
            sql += QStringLiteral(" HAVING ") + expr(*c.having);
        return sql;
    }

    // Every item gets the name Oracle gives it (upper case unless quoted).
    QString selectItem(SelectItem& item) {
        Expr& e = *item.expr;
        const QString sql = expr(e);
        if (e.kind == Expr::Star)
            return sql;
        QString name;
        if (!item.alias.isEmpty())
            name = item.aliasQuoted ? item.alias : item.alias.toUpper();
        else if (e.kind == Expr::Column && !isSysdate(e))
            name = e.quoted ? e.text : e.text.toUpper();
        else
            name = item.heading;
        return sql + QStringLiteral(" AS ") + quoteIdentifier(name);
    }

    QString tableRef(TableRef& t) {
        switch (t.kind) {
        case TableRef::Table: {
            if (t.name.size() == 1 && !t.quoted &&
                t.name[0].compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("(SELECT 'X' AS DUMMY) AS ") +
                       identifier(t.alias.isEmpty() ? QStringLiteral("DUAL") : t.alias, false);
            return target(t);
        }
        case TableRef::Subquery: {
            QString sql = QLatin1Char('(') + query(*t.query) + QLatin1Char(')');
            if (!t.alias.isEmpty())
                sql += QStringLiteral(" AS ") + identifier(t.alias, false);
            return sql;
        }
        case TableRef::Join: {
            QString sql = tableRef(*t.left);
            sql += t.join == u"," ? QStringLiteral(", ")
                                  : QLatin1Char(' ') + t.join + QLatin1Char(' ');
            sql += tableRef(*t.right);
            if (t.on)
                sql += QStringLiteral(" ON ") + expr(*t.on);
            return sql;
        }
        }
        return {};
    }

    // ---- expressions ----

    // An integer literal: SQLite's own arithmetic on two of them is Oracle's.
    static bool isIntegerLiteral(const Expr& e) {
        if (e.kind == Expr::Unary && e.text == u"-")
            return isIntegerLiteral(*e.args[0]);
        if (e.kind != Expr::Number || e.text.size() > 15)
            return false;
        for (QChar c : e.text)
            if (!c.isDigit())
                return false;
        return true;
    }

    // A value whose type conversion may have to happen: literals,
    // parameters and computed values. A bare column is left alone so
    // that its index still serves.
    static bool convertible(const Expr& e) {
        return e.kind != Expr::Column && e.kind != Expr::Null &&
               !(e.kind == Expr::String && e.text.isEmpty());
    }

    // `e` converted to `target` the way Oracle converts implicitly;
    // `columns` also converts bare columns (results, not conditions).
    QString convertedTo(Expr& e, ValueType target, bool columns = false) {
        const ValueType type = typeOf(e);
        if (target == ValueType::Unknown || type == target || (!columns && !convertible(e)) ||
            e.kind == Expr::Null || (e.kind == Expr::String && e.text.isEmpty()))
            return expr(e);
        switch (target) {
        case ValueType::Number:
            return QStringLiteral("ora_num(") + expr(e) + QLatin1Char(')');
        case ValueType::Date:
            if (e.kind == Expr::String) {
                DateTime d;
                if (parseDateLiteral(std::string_view(e.text.toStdString()), d))
                    return stringLiteral(formatIso(d));
            }
            return QStringLiteral("ora_date(") + expr(e) + QLatin1Char(')');
        case ValueType::Text:
            return QStringLiteral("ora_txt(") + expr(e) + QLatin1Char(')');
        case ValueType::Unknown:
            break;
        }
        return expr(e);
    }

    // One side of a comparison with `other`: a number or a date on the
    // other side makes this side one too. A text or parameter compared
    // with a column takes the column's declared type (looked up once per
    // execution, so the column's index still serves); against other values
    // whose type only the data knows, a text that reads as a date in the
    // session's format is that date.
    QString comparand(Expr& e, const Expr& other) {
        const ValueType otherType = typeOf(other);
        if (otherType == ValueType::Number || otherType == ValueType::Date)
            return convertedTo(e, otherType);
        const bool constant =
            e.kind == Expr::Parameter || (e.kind == Expr::String && !e.text.isEmpty());
        if (!constant || otherType != ValueType::Unknown || other.kind == Expr::Parameter ||
            other.kind == Expr::Null)
            return expr(e);
        QString sql = QStringLiteral("ora_cv(") + expr(e);
        if (other.kind == Expr::Column) {
            const QStringList tables = tablesOf(other);
            if (!tables.isEmpty()) {
                sql += QStringLiteral(", ") + stringLiteral(other.text);
                for (const QString& t : tables)
                    sql += QStringLiteral(", ") + stringLiteral(t);
            }
        }
        return sql + QLatin1Char(')');
    }

    // ---- the tables a column may belong to ----

    struct Source {
        QString name;  // how columns refer to it (alias or table name)
        QString table; // the table
    };
    std::vector<std::vector<Source>> scopes_;
    std::vector<NullsClause>* nulls_ = nullptr;
    const Query* outermost_ = nullptr;

    static void collectSources(const TableRef& t, std::vector<Source>& out) {
        switch (t.kind) {
        case TableRef::Table:
            if (!t.name.isEmpty())
                out.push_back({t.alias.isEmpty() ? t.name.last() : t.alias, t.name.last()});
            break;
        case TableRef::Subquery:
            // Its columns have no declared type to look up.
            out.push_back({t.alias, QString()});
            break;
        case TableRef::Join:
            collectSources(*t.left, out);
            collectSources(*t.right, out);
            break;
        }
    }

    // The tables of the innermost SELECT that names them: the one a
    // qualifier names, else every table of the nearest FROM.
    QStringList tablesOf(const Expr& column) const {
        QStringList tables;
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
            for (const Source& s : *scope) {
                if (column.qualifiers.isEmpty()) {
                    if (!s.table.isEmpty())
                        tables << s.table;
                } else if (!s.name.isEmpty() &&
                           s.name.compare(column.qualifiers.last(), Qt::CaseInsensitive) == 0) {
                    return s.table.isEmpty() ? QStringList() : QStringList{s.table};
                }
            }
            if (!tables.isEmpty())
                return tables;
        }
        return tables;
    }

    // Keeps the FROM items of one SELECT (or the target of a DML
    // statement) in scope while it lives.
    class Scope {
    public:
        Scope(Emitter& e, std::vector<Source> sources) : e_(e) {
            e_.scopes_.push_back(std::move(sources));
        }
        ~Scope() { e_.scopes_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Emitter& e_;
    };

    // What a list's value is compared against: its first item of a known
    // type, else the first item.
    static const Expr& listPartner(const std::vector<ExprPtr>& items, size_t from) {
        for (size_t k = from; k < items.size(); ++k) {
            const ValueType t = typeOf(*items[k]);
            if (t == ValueType::Number || t == ValueType::Date)
                return *items[k];
        }
        return *items[from];
    }

    QString call(const char* name, std::vector<ExprPtr>& args) {
        QStringList list;
        for (auto& a : args)
            list << expr(*a);
        return QLatin1String(name) + QLatin1Char('(') + list.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }

    void concatOperands(Expr& e, std::vector<Expr*>& out) {
        if (e.kind == Expr::Binary && e.text == u"||") {
            concatOperands(*e.args[0], out);
            concatOperands(*e.args[1], out);
        } else {
            out.push_back(&e);
        }
    }

    QString expr(Expr& e) {
        switch (e.kind) {
        case Expr::Number:
            return e.text;
        case Expr::String:
            // Oracle has no empty text: '' is NULL.
            return e.text.isEmpty() ? QStringLiteral("NULL") : stringLiteral(e.text);
        case Expr::Null:
            return QStringLiteral("NULL");
        case Expr::DateLiteral:
            return stringLiteral(e.text);
        case Expr::Parameter:
            return QLatin1Char(':') + e.text;
        case Expr::Column: {
            if (isSysdate(e))
                return QStringLiteral("ora_sysdate()");
            QStringList parts;
            for (const QString& q : e.qualifiers)
                parts << identifier(q, false);
            parts << identifier(e.text, e.quoted);
            return parts.join(u'.');
        }
        case Expr::Star: {
            QStringList parts;
            for (const QString& q : e.qualifiers)
                parts << identifier(q, false);
            parts << QStringLiteral("*");
            return parts.join(u'.');
        }
        case Expr::Function:
            return function(e);
        case Expr::Unary:
            if (e.text == u"NOT")
                return QStringLiteral("(NOT ") + expr(*e.args[0]) + QLatin1Char(')');
            return QStringLiteral("(-") + expr(*e.args[0]) + QLatin1Char(')');
        case Expr::Binary:
            return binary(e);
        case Expr::Like: {
            QString sql = QLatin1Char('(') + expr(*e.args[0]) +
                          (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                          expr(*e.args[1]);
            if (e.args.size() > 2)
                sql += QStringLiteral(" ESCAPE ") + expr(*e.args[2]);
            return sql + QLatin1Char(')');
        }
        case Expr::In: {
            const QString value =
                e.query ? expr(*e.args[0]) : comparand(*e.args[0], listPartner(e.args, 1));
            QString sql = QLatin1Char('(') + value +
                          (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
            if (e.query) {
                sql += query(*e.query);
            } else {
                QStringList list;
                for (size_t k = 1; k < e.args.size(); ++k)
                    list << comparand(*e.args[k], *e.args[0]);
                sql += list.join(QStringLiteral(", "));
            }
            return sql + QStringLiteral("))");
        }
        case Expr::Between:
            return QLatin1Char('(') + comparand(*e.args[0], listPartner(e.args, 1)) +
                   (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                   comparand(*e.args[1], *e.args[0]) + QStringLiteral(" AND ") +
                   comparand(*e.args[2], *e.args[0]) + QLatin1Char(')');
        case Expr::IsNull:
            return QLatin1Char('(') + expr(*e.args[0]) +
                   (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        case Expr::Exists:
            return (e.negated ? QStringLiteral("(NOT EXISTS (") : QStringLiteral("(EXISTS (")) +
                   query(*e.query) + QStringLiteral("))");
        case Expr::Subquery:
            return QLatin1Char('(') + query(*e.query) + QLatin1Char(')');
        case Expr::Case: {
            QString sql = QStringLiteral("CASE");
            if (e.operand)
                sql += QLatin1Char(' ') + expr(*e.operand);
            for (size_t k = 0; k + 1 < e.args.size(); k += 2)
                sql += QStringLiteral(" WHEN ") + expr(*e.args[k]) + QStringLiteral(" THEN ") +
                       expr(*e.args[k + 1]);
            if (e.elseExpr)
                sql += QStringLiteral(" ELSE ") + expr(*e.elseExpr);
            return sql + QStringLiteral(" END");
        }
        }
        return {};
    }

    QString binary(Expr& e) {
        const QString& op = e.text;
        if (op == u"||") {
            std::vector<Expr*> operands;
            concatOperands(e, operands);
            QStringList list;
            for (Expr* o : operands)
                list << expr(*o);
            // NULL operands count as empty texts.
            return QStringLiteral("ora_concat(") + list.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        }
        static const QHash<QString, QString> arithmetic = {
            {QStringLiteral("+"), QStringLiteral("ora_add(")},
            {QStringLiteral("-"), QStringLiteral("ora_sub(")},
            {QStringLiteral("*"), QStringLiteral("ora_mul(")},
            {QStringLiteral("/"), QStringLiteral("ora_div(")},
        };
        auto it = arithmetic.constFind(op);
        if (it != arithmetic.constEnd() &&
            (op == u"/" || !isIntegerLiteral(*e.args[0]) || !isIntegerLiteral(*e.args[1])))
            // Decimal results, texts read as numbers, and dates on either
            // side of + and - (date + days, date - date).
            return *it + expr(*e.args[0]) + QStringLiteral(", ") + expr(*e.args[1]) +
                   QLatin1Char(')');
        if (isComparison(e))
            return QLatin1Char('(') + comparand(*e.args[0], *e.args[1]) + QLatin1Char(' ') + op +
                   QLatin1Char(' ') + comparand(*e.args[1], *e.args[0]) + QLatin1Char(')');
        return QLatin1Char('(') + expr(*e.args[0]) + QLatin1Char(' ') + op + QLatin1Char(' ') +
               expr(*e.args[1]) + QLatin1Char(')');
    }

    QString function(Expr& e) {
        const QString name = e.text.toUpper();
        if (!e.qualifiers.isEmpty())
            unsupported(
                QStringLiteral("função de pacote %1.%2").arg(e.qualifiers.join(u'.'), e.text));
        if (unsupportedFunctions().contains(name))
            unsupported(QStringLiteral("função %1").arg(name));
        auto it = functionRules().constFind(name);
        if (it == functionRules().constEnd()) {
            // A routine of the database (a stored function registered on
            // the connection), called by its own name.
            if (e.star || e.distinct)
                unsupported(QStringLiteral("%1(%2)").arg(
                    name, e.star ? QStringLiteral("*") : QStringLiteral("DISTINCT")));
            QStringList list;
            for (auto& a : e.args)
                list << expr(*a);
            return identifier(e.text, false) + QLatin1Char('(') + list.join(QStringLiteral(", ")) +
                   QLatin1Char(')');
        }
        const FunctionRule& rule = *it;
        const int n = static_cast<int>(e.args.size());
        if (e.star) {
            if (name != u"COUNT")
                throw DatabaseError(
                    QStringLiteral("ORA-00936: missing expression (%1(*))").arg(name));
            return QStringLiteral("count(*)");
        }
        if (n < rule.minArgs || (rule.maxArgs >= 0 && n > rule.maxArgs))
            throw DatabaseError(
                QStringLiteral("ORA-00909: invalid number of arguments (%1)").arg(name));
        // The replacement takes the type of the value it stands for.
        if (name == u"NVL")
            return QStringLiteral("coalesce(") + expr(*e.args[0]) + QStringLiteral(", ") +
                   convertedTo(*e.args[1], typeOf(*e.args[0]), true) + QLatin1Char(')');
        if (name == u"NVL2")
            return QStringLiteral("CASE WHEN ") + expr(*e.args[0]) +
                   QStringLiteral(" IS NOT NULL THEN ") + expr(*e.args[1]) +
                   QStringLiteral(" ELSE ") + convertedTo(*e.args[2], typeOf(*e.args[1]), true) +
                   QStringLiteral(" END");
        if (name == u"DECODE")
            return decode(e);
        if (e.distinct) {
            QString sql = QLatin1String(rule.sqlite) + QStringLiteral("(DISTINCT ");
            return sql + expr(*e.args[0]) + QLatin1Char(')');
        }
        return call(rule.sqlite, e.args);
    }

    // DECODE(x, s1, r1, ..., [default]): the first search value equal to x,
    // both read as the type of s1, NULL matching NULL; every result takes
    // the type of r1. Results are evaluated only when chosen.
    QString decode(Expr& e) {
        const QString value = expr(*e.args[0]);
        const QString first = expr(*e.args[1]);
        const ValueType resultType = typeOf(*e.args[2]);
        QString sql = QStringLiteral("CASE");
        size_t k = 1;
        for (; k + 1 < e.args.size(); k += 2) {
            sql += QStringLiteral(" WHEN ora_match(") + value + QStringLiteral(", ") +
                   (k == 1 ? first : expr(*e.args[k])) + QStringLiteral(", ") + first +
                   QStringLiteral(") THEN ") + convertedTo(*e.args[k + 1], resultType, true);
        }
        if (k < e.args.size())
            sql += QStringLiteral(" ELSE ") + convertedTo(*e.args[k], resultType, true);
        return sql + QStringLiteral(" END");
    }
};

} // namespace

QString emitStatement(Statement& statement, std::vector<ValueType>* columnTypes,
                      std::vector<NullsClause>* nulls) {
    if (columnTypes)
        *columnTypes = resultTypes(statement);
    Emitter emitter(nulls);
    return emitter.statement(statement);
}

std::vector<ValueType> resultTypes(const Statement& statement) {
    std::vector<ValueType> types;
    if (statement.kind != Statement::Select || !statement.query)
        return types;
    const Query* q = statement.query.get();
    while (!q->terms.empty() && q->terms[0].nested)
        q = q->terms[0].nested.get();
    if (q->terms.empty() || !q->terms[0].core)
        return types;
    for (const SelectItem& item : q->terms[0].core->items) {
        if (item.expr->kind == Expr::Star)
            return {};
        types.push_back(typeOf(*item.expr));
    }
    return types;
}

} // namespace kovrel::db::oracle
