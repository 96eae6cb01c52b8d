#include "db/oracle/emitter.h"

#include "db/errors.h"
#include "db/oracle/datetime.h"
#include "db/oracle/outerjoin.h"
#include "db/oracle/parser.h"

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
    int maxArgs;  // -1: no limit
    bool numeric; // always gives a number
};

const QHash<QString, FunctionRule>& functionRules() {
    static const QHash<QString, FunctionRule> rules = {
        {QStringLiteral("NVL"), {nullptr, 2, 2, false}},
        {QStringLiteral("NVL2"), {nullptr, 3, 3, false}},
        {QStringLiteral("DECODE"), {nullptr, 3, -1, false}},
        {QStringLiteral("TO_CHAR"), {"ora_to_char", 1, 2, false}},
        {QStringLiteral("TO_DATE"), {"ora_to_date", 1, 2, false}},
        {QStringLiteral("TO_NUMBER"), {"ora_to_number", 1, 2, true}},
        {QStringLiteral("TRUNC"), {"ora_trunc", 1, 2, false}},
        {QStringLiteral("ROUND"), {"ora_round", 1, 2, true}},
        {QStringLiteral("UPPER"), {"ora_upper", 1, 1, false}},
        {QStringLiteral("LOWER"), {"ora_lower", 1, 1, false}},
        {QStringLiteral("SUBSTR"), {"ora_substr", 2, 3, false}},
        {QStringLiteral("INSTR"), {"ora_instr", 2, 4, true}},
        {QStringLiteral("LENGTH"), {"ora_length", 1, 1, true}},
        {QStringLiteral("REPLACE"), {"ora_replace", 2, 3, false}},
        {QStringLiteral("LTRIM"), {"ora_ltrim", 1, 2, false}},
        {QStringLiteral("RTRIM"), {"ora_rtrim", 1, 2, false}},
        {QStringLiteral("TRIM"), {"ora_trim", 1, 1, false}},
        {QStringLiteral("MOD"), {"ora_mod", 2, 2, true}},
        {QStringLiteral("CONCAT"), {"ora_concat", 2, 2, false}},
        {QStringLiteral("GREATEST"), {"max", 2, -1, false}},
        {QStringLiteral("LEAST"), {"min", 2, -1, false}},
        {QStringLiteral("COALESCE"), {"coalesce", 2, -1, false}},
        {QStringLiteral("NULLIF"), {"nullif", 2, 2, false}},
        {QStringLiteral("COUNT"), {"count", 1, 1, true}},
        {QStringLiteral("SUM"), {"sum", 1, 1, true}},
        {QStringLiteral("AVG"), {"avg", 1, 1, true}},
        {QStringLiteral("MIN"), {"min", 1, 1, false}},
        {QStringLiteral("MAX"), {"max", 1, 1, false}},
        {QStringLiteral("ABS"), {"abs", 1, 1, true}},
        {QStringLiteral("SIGN"), {"sign", 1, 1, true}},
        {QStringLiteral("CEIL"), {"ceil", 1, 1, true}},
        {QStringLiteral("FLOOR"), {"floor", 1, 1, true}},
        {QStringLiteral("POWER"), {"power", 2, 2, true}},
        {QStringLiteral("SQRT"), {"sqrt", 1, 1, true}},
        {QStringLiteral("EXP"), {"exp", 1, 1, true}},
        {QStringLiteral("LN"), {"ln", 1, 1, true}},
        {QStringLiteral("LOG"), {"log", 2, 2, true}},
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
    QString statement(Statement& s) {
        switch (s.kind) {
        case Statement::Select:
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
            QStringList items;
            for (auto& o : q.orderBy) {
                refuseOuterJoinMarks(o.expr.get());
                QString item = expr(*o.expr);
                if (o.descending)
                    item += QStringLiteral(" DESC");
                // Oracle sorts NULL above every value.
                const bool nullsFirst =
                    o.nulls == OrderItem::First || (o.nulls == OrderItem::Default && o.descending);
                item += nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
                items << item;
            }
            sql += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
        }
        return sql;
    }

    QString core(SelectCore& c) {
        rewriteOuterJoins(c);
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

    static bool isSysdate(const Expr& e) {
        return e.kind == Expr::Column && e.qualifiers.isEmpty() && !e.quoted &&
               e.text.compare(QLatin1String("SYSDATE"), Qt::CaseInsensitive) == 0;
    }

    // Statically a number: SQLite's own + and - are then exact.
    static bool isNumeric(const Expr& e) {
        switch (e.kind) {
        case Expr::Number:
            return true;
        case Expr::Unary:
            return e.text == u"-" && isNumeric(*e.args[0]);
        case Expr::Binary:
            return (e.text == u"+" || e.text == u"-" || e.text == u"*" || e.text == u"/") &&
                   isNumeric(*e.args[0]) && isNumeric(*e.args[1]);
        case Expr::Function: {
            if (!e.qualifiers.isEmpty())
                return false;
            auto it = functionRules().constFind(e.text.toUpper());
            return it != functionRules().constEnd() && it->numeric;
        }
        default:
            return false;
        }
    }

    // A 'dd-mon-yyyy' text compared with something is a date.
    QString comparand(Expr& e) {
        if (e.kind == Expr::String) {
            DateTime d;
            if (parseDateLiteral(std::string_view(e.text.toStdString()), d))
                return stringLiteral(formatIso(d));
        }
        return expr(e);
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
            QString sql = QLatin1Char('(') + comparand(*e.args[0]) +
                          (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
            if (e.query) {
                sql += query(*e.query);
            } else {
                QStringList list;
                for (size_t k = 1; k < e.args.size(); ++k)
                    list << comparand(*e.args[k]);
                sql += list.join(QStringLiteral(", "));
            }
            return sql + QStringLiteral("))");
        }
        case Expr::Between:
            return QLatin1Char('(') + comparand(*e.args[0]) +
                   (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                   comparand(*e.args[1]) + QStringLiteral(" AND ") + comparand(*e.args[2]) +
                   QLatin1Char(')');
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
        if (op == u"/")
            return QStringLiteral("ora_div(") + expr(*e.args[0]) + QStringLiteral(", ") +
                   expr(*e.args[1]) + QLatin1Char(')');
        if ((op == u"+" || op == u"-") && !(isNumeric(*e.args[0]) && isNumeric(*e.args[1])))
            // Either side may be a date (date + days, date - date).
            return (op == u"+" ? QStringLiteral("ora_add(") : QStringLiteral("ora_sub(")) +
                   expr(*e.args[0]) + QStringLiteral(", ") + expr(*e.args[1]) + QLatin1Char(')');
        if (isComparison(e))
            return QLatin1Char('(') + comparand(*e.args[0]) + QLatin1Char(' ') + op +
                   QLatin1Char(' ') + comparand(*e.args[1]) + QLatin1Char(')');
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
        if (name == u"NVL")
            return QStringLiteral("coalesce(") + expr(*e.args[0]) + QStringLiteral(", ") +
                   expr(*e.args[1]) + QLatin1Char(')');
        if (name == u"NVL2")
            return QStringLiteral("CASE WHEN ") + expr(*e.args[0]) +
                   QStringLiteral(" IS NOT NULL THEN ") + expr(*e.args[1]) +
                   QStringLiteral(" ELSE ") + expr(*e.args[2]) + QStringLiteral(" END");
        if (name == u"DECODE")
            return decode(e);
        if (e.distinct) {
            QString sql = QLatin1String(rule.sqlite) + QStringLiteral("(DISTINCT ");
            return sql + expr(*e.args[0]) + QLatin1Char(')');
        }
        return call(rule.sqlite, e.args);
    }

    // DECODE(x, s1, r1, ..., [default]): the first search value equal to x,
    // NULL matching NULL; results are evaluated only when chosen.
    QString decode(Expr& e) {
        const QString value = expr(*e.args[0]);
        QString sql = QStringLiteral("CASE");
        size_t k = 1;
        for (; k + 1 < e.args.size(); k += 2) {
            sql += QStringLiteral(" WHEN ") + value + QStringLiteral(" IS ") + expr(*e.args[k]) +
                   QStringLiteral(" THEN ") + expr(*e.args[k + 1]);
        }
        if (k < e.args.size())
            sql += QStringLiteral(" ELSE ") + expr(*e.args[k]);
        return sql + QStringLiteral(" END");
    }
};

} // namespace

QString emitStatement(Statement& statement) {
    Emitter emitter;
    return emitter.statement(statement);
}

} // namespace kovrel::db::oracle
