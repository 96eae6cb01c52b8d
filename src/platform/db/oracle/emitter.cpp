#include "db/oracle/emitter.h"

#include "db/common/declaredtype.h"
#include "db/common/errors.h"
#include "db/oracle/functionrules.h"
#include "db/oracle/grouping.h"
#include "db/oracle/literals.h"
#include "db/oracle/outerjoin.h"
#include "db/oracle/parser.h"
#include "db/oracle/scopes.h"
#include "db/oracle/types.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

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

QString call(const char* name, const QStringList& args) {
    return QLatin1String(name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

bool isComparison(const Expr& e) {
    static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"),
                                      QStringLiteral("<"),  QStringLiteral(">"),
                                      QStringLiteral("<="), QStringLiteral(">=")};
    return e.kind == Expr::Binary && ops.contains(e.text);
}

bool isTextLiteral(const Expr& e) {
    return e.kind == Expr::String && !e.text.isEmpty();
}

// The code of a type in the run-time functions' arguments.
const char* typeCode(ValueType t) {
    switch (t) {
    case ValueType::Number:
        return "'N'";
    case ValueType::Text:
        return "'T'";
    case ValueType::Date:
        return "'D'";
    case ValueType::Unknown:
        break;
    }
    return "'?'";
}

[[noreturn]] void inconsistent(ValueType expected, ValueType got) {
    throw DatabaseError(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                            .arg(QLatin1String(typeName(expected)), QLatin1String(typeName(got))));
}

// Oracle refuses to compare a date with a number.
void checkComparable(ValueType a, ValueType b) {
    if ((a == ValueType::Date && b == ValueType::Number) ||
        (a == ValueType::Number && b == ValueType::Date))
        inconsistent(a, b);
}

// SQLite takes at most 127 arguments in a call: long argument lists are
// split into calls of this many.
constexpr int maxArguments = 100;

class Emitter : public Scopes {
public:
    Emitter(Schema& schema, std::vector<ValueType>* columnTypes, std::vector<NullsClause>* nulls)
        : Scopes(schema), schema_(schema), columnTypes_(columnTypes), nulls_(nulls) {}

    QString statement(Statement& s) {
        std::vector<Source> sources;
        if (s.table)
            collectSources(*s.table, sources);
        Scope scope(*this, std::move(sources));
        switch (s.kind) {
        case Statement::Select: {
            outermost_ = s.query.get();
            resultCore_ = firstCore(*s.query);
            QString sql = query(*s.query);
            if (columnTypes_)
                for (size_t k = 0; k < columnTypes_->size(); ++k)
                    if ((*columnTypes_)[k] == ValueType::Unknown)
                        (*columnTypes_)[k] = resultType(*s.query, k);
            return sql;
        }
        case Statement::Insert:
            return insert(s);
        case Statement::Update: {
            QString sql = QStringLiteral("UPDATE ") + target(*s.table) + QStringLiteral(" SET ");
            QStringList sets;
            for (auto& a : s.set) {
                refuseOuterJoinMarks(a.value.get());
                sets << identifier(a.column, a.quoted) + QStringLiteral(" = ") +
                            stored(*a.value, targetColumn(*s.table, a.column));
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
    // ---- INSERT and UPDATE: values converted to the column's type ----

    struct TargetColumn {
        QString table;
        const Schema::Column* column = nullptr;
    };

    TargetColumn targetColumn(const TableRef& t, const QString& name) {
        return {t.name.last(), schema_.column(t.name.last(), name)};
    }

    QString insert(Statement& s) {
        QString sql = QStringLiteral("INSERT INTO ") + tableName(*s.table);
        if (!s.table->alias.isEmpty())
            sql += QStringLiteral(" AS ") + identifier(s.table->alias, false);
        std::vector<TargetColumn> targets;
        if (!s.columns.isEmpty()) {
            QStringList cols;
            for (qsizetype k = 0; k < s.columns.size(); ++k) {
                cols << identifier(s.columns[k], s.columnsQuoted[static_cast<size_t>(k)]);
                targets.push_back(targetColumn(*s.table, s.columns[k]));
            }
            sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            for (const Schema::Column& c : schema_.columns(s.table->name.last()))
                targets.push_back({s.table->name.last(), &c});
        }
        if (s.query)
            return sql + QLatin1Char(' ') + query(*s.query, &targets);
        QStringList values;
        for (size_t k = 0; k < s.values.size(); ++k) {
            refuseOuterJoinMarks(s.values[k].get());
            values << (k < targets.size() ? stored(*s.values[k], targets[k]) : expr(*s.values[k]));
        }
        return sql + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }

    // `value` as the column stores it: converted to its declared type,
    // numbers rounded to its scale, Oracle's errors where it refuses.
    QString stored(Expr& value, const TargetColumn& target) {
        const QString sql = expr(value);
        if (!target.column)
            return sql;
        const StorageRule rule = storageRule(parseDeclaration(target.column->declared));
        const ValueType from = type(value);
        if (rule.kind == '\0')
            return sql;
        if ((rule.kind == 'N' || rule.kind == 'F') && from == ValueType::Date)
            inconsistent(ValueType::Number, ValueType::Date);
        if (rule.kind == 'D' && from == ValueType::Number)
            inconsistent(ValueType::Date, ValueType::Number);
        const QString name = QStringLiteral("\"%1\".\"%2\"")
                                 .arg(target.table.toUpper(), target.column->name.toUpper());
        return QStringLiteral("ora_put(%1, %2, '%3', %4, %5, %6)")
            .arg(sql, QLatin1String(typeCode(from)), QChar::fromLatin1(rule.kind))
            .arg(rule.size)
            .arg(rule.scale)
            .arg(stringLiteral(name));
    }

    // ---- statements ----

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

    // `targets`: the columns an INSERT's query fills, by position.
    QString query(Query& q, const std::vector<TargetColumn>* targets = nullptr) {
        unwrap(q);
        checkOrderBy(q);
        QString sql;
        const bool wrapNested = q.terms.size() > 1 || !q.orderBy.empty();
        for (size_t k = 0; k < q.terms.size(); ++k) {
            if (k > 0)
                sql += QLatin1Char(' ') + q.operators[static_cast<qsizetype>(k - 1)] +
                       QLatin1Char(' ');
            QueryTerm& t = q.terms[k];
            if (t.core)
                sql += core(*t.core, targets);
            else if (wrapNested)
                // SQLite takes neither parentheses around a compound's
                // operand nor an ORDER BY after a parenthesised query.
                sql += QStringLiteral("SELECT * FROM (") + query(*t.nested, targets) +
                       QLatin1Char(')');
            else
                sql += query(*t.nested, targets);
        }
        if (!q.orderBy.empty()) {
            const SelectCore* own = &q == outermost_ ? plainCore(q) : nullptr;
            // The ORDER BY of one SELECT sees that SELECT's tables.
            std::vector<Source> sources;
            if (q.terms.size() == 1 && q.terms[0].core)
                sources = sourcesOf(*q.terms[0].core);
            Scope scope(*this, std::move(sources));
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

    QString core(SelectCore& c, const std::vector<TargetColumn>* targets) {
        checkGrouping(c);
        rewriteOuterJoins(c);
        Scope scope(*this, sourcesOf(c));
        if (&c == resultCore_ && columnTypes_) {
            columnTypes_->clear();
            for (const SelectItem& item : c.items) {
                if (item.expr->kind == Expr::Star) {
                    columnTypes_->clear();
                    break;
                }
                columnTypes_->push_back(type(*item.expr));
            }
        }
        QString sql = QStringLiteral("SELECT ");
        if (c.distinct)
            sql += QStringLiteral("DISTINCT ");
        QStringList items;
        for (size_t k = 0; k < c.items.size(); ++k) {
            // A "*" takes the places of columns not known here: the items
            // after it are not converted.
            if (c.items[k].expr->kind == Expr::Star)
                targets = nullptr;
            items << selectItem(c.items[k],
                                targets && k < targets->size() ? &(*targets)[k] : nullptr);
        }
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
    QString selectItem(SelectItem& item, const TargetColumn* target) {
        Expr& e = *item.expr;
        if (e.kind == Expr::Star)
            return expr(e);
        const QString sql = target ? stored(e, *target) : expr(e);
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

    // ---- implicit conversions ----

    // `e` converted to `to` as Oracle converts it implicitly; a column of
    // no known type is left alone (its index still serves) unless
    // `unknownColumns`. Raises ORA-00932 between dates and numbers.
    QString converted(Expr& e, ValueType to, bool unknownColumns = true) {
        const ValueType from = type(e);
        if (to == ValueType::Unknown || from == to || isNullLiteral(e) ||
            (from == ValueType::Unknown && e.kind == Expr::Column && !unknownColumns))
            return expr(e);
        checkComparable(to, from);
        QString literal;
        switch (to) {
        case ValueType::Number:
            if (e.kind == Expr::String && numberFromText(e.text, literal))
                return literal;
            return QStringLiteral("ora_num(") + expr(e) + QLatin1Char(')');
        case ValueType::Date:
            if (e.kind == Expr::String && dateFromText(e.text, literal))
                return stringLiteral(literal);
            // A parameter may hold a date as the engine binds it; a text
            // is read in the session's format only.
            return (from == ValueType::Unknown ? QStringLiteral("ora_date(")
                                               : QStringLiteral("ora_tdate(")) +
                   expr(e) + QLatin1Char(')');
        case ValueType::Text:
            // A parameter holding a date is written in the session's format.
            return from == ValueType::Unknown
                       ? QStringLiteral("ora_txt(") + expr(e) + QLatin1Char(')')
                       : asText(e);
        case ValueType::Unknown:
            break;
        }
        return expr(e);
    }

    // `e` where Oracle wants a text: a date in the session's format, a
    // number as TO_CHAR writes it; a value of unknown type as it comes.
    QString asText(Expr& e) {
        switch (type(e)) {
        case ValueType::Date:
            return QStringLiteral("ora_dtxt(") + expr(e) + QLatin1Char(')');
        case ValueType::Number:
            return QStringLiteral("ora_txt(") + expr(e) + QLatin1Char(')');
        case ValueType::Text:
        case ValueType::Unknown:
            break;
        }
        return expr(e);
    }

    // `e` where Oracle wants a number.
    QString asNumber(Expr& e) { return converted(e, ValueType::Number); }

    // One side of a comparison with a value of type `otherType` (`other`
    // when it is an expression): a number or a date on the other side
    // makes this side one too, as does a text made a date or a number by
    // its partner. A text or parameter compared with a column of no known
    // type becomes a date when it reads as one in the session's format
    // (the ERP binds its date windows so).
    QString comparand(Expr& e, ValueType otherType, const Expr* other) {
        if (otherType == ValueType::Number || otherType == ValueType::Date)
            return converted(e, otherType, false);
        if (other && isTextLiteral(e) && other->kind == Expr::Column) {
            const ColumnDeclaration d = parseDeclaration(declarationOf(*other));
            if (d.fixedLength)
                return stringLiteral(paddedTo(e.text, d.length));
        }
        const bool constant = e.kind == Expr::Parameter || isTextLiteral(e);
        if (!constant || otherType != ValueType::Unknown || !other ||
            other->kind == Expr::Parameter || isNullLiteral(*other))
            return expr(e);
        return QStringLiteral("ora_cv(") + expr(e) + QLatin1Char(')');
    }

    // What a list's value is compared against: its first item of a known
    // type, else the first item.
    const Expr& listPartner(const std::vector<ExprPtr>& items, size_t from) const {
        for (size_t k = from; k < items.size(); ++k) {
            const ValueType t = type(*items[k]);
            if (t == ValueType::Number || t == ValueType::Date)
                return *items[k];
        }
        return *items[from];
    }

    // Text literals compared with text literals only compare blank-padded.
    template <typename Items> static bool allTextLiterals(const Items& items) {
        for (const auto& e : items)
            if (!isTextLiteral(*e))
                return false;
        return true;
    }

    template <typename Items> static QStringList paddedLiterals(const Items& items) {
        QStringList values;
        for (const auto& e : items)
            values << e->text;
        padToLongest(values);
        for (QString& v : values)
            v = stringLiteral(v);
        return values;
    }

    // ---- expressions ----

    QString expr(Expr& e) {
        switch (e.kind) {
        case Expr::Number:
            return numberLiteral(e.text);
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
        case Expr::Unary: {
            // Signs and NOTs written one after another cancel in pairs:
            // SQLite's parser takes only a few dozen nested levels.
            Expr* operand = e.args[0].get();
            bool odd = true;
            while (operand->kind == Expr::Unary && operand->text == e.text) {
                operand = operand->args[0].get();
                odd = !odd;
            }
            if (e.text == u"NOT")
                return odd ? QStringLiteral("(NOT ") + expr(*operand) + QLatin1Char(')')
                           : QLatin1Char('(') + expr(*operand) + QLatin1Char(')');
            if (type(*operand) == ValueType::Date)
                inconsistent(ValueType::Number, ValueType::Date);
            return odd ? QStringLiteral("(-") + asNumber(*operand) + QLatin1Char(')')
                       : asNumber(*operand);
        }
        case Expr::Chain:
            return chain(e);
        case Expr::Binary:
            return binary(e);
        case Expr::Like: {
            QString sql = QLatin1Char('(') + asText(*e.args[0]) +
                          (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                          asText(*e.args[1]);
            if (e.args.size() > 2)
                sql += QStringLiteral(" ESCAPE ") + expr(*e.args[2]);
            return sql + QLatin1Char(')');
        }
        case Expr::In:
            return in(e);
        case Expr::Between: {
            for (size_t k = 1; k < 3; ++k)
                checkComparable(type(*e.args[0]), type(*e.args[k]));
            QStringList parts;
            if (allTextLiterals(e.args)) {
                parts = paddedLiterals(e.args);
            } else {
                const Expr& partner = listPartner(e.args, 1);
                parts << comparand(*e.args[0], type(partner), &partner);
                for (size_t k = 1; k < 3; ++k)
                    parts << comparand(*e.args[k], type(*e.args[0]), e.args[0].get());
            }
            return QLatin1Char('(') + parts[0] +
                   (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                   parts[1] + QStringLiteral(" AND ") + parts[2] + QLatin1Char(')');
        }
        case Expr::IsNull:
            return QLatin1Char('(') + expr(*e.args[0]) +
                   (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        case Expr::Exists:
            return (e.negated ? QStringLiteral("(NOT EXISTS (") : QStringLiteral("(EXISTS (")) +
                   query(*e.query) + QStringLiteral("))");
        case Expr::Subquery:
            return QLatin1Char('(') + query(*e.query) + QLatin1Char(')');
        case Expr::Case: {
            checkCaseResults(e);
            // A simple CASE compares its operand with each WHEN value as =
            // does: text literals blank-padded.
            QStringList padded;
            if (e.operand) {
                std::vector<const Expr*> compared{e.operand.get()};
                for (size_t k = 0; k + 1 < e.args.size(); k += 2)
                    compared.push_back(e.args[k].get());
                if (allTextLiterals(compared))
                    padded = paddedLiterals(compared);
            }
            QString sql = QStringLiteral("CASE");
            if (e.operand)
                sql += QLatin1Char(' ') + (padded.isEmpty() ? expr(*e.operand) : padded[0]);
            for (size_t k = 0; k + 1 < e.args.size(); k += 2)
                sql += QStringLiteral(" WHEN ") +
                       (padded.isEmpty() ? expr(*e.args[k]) : padded[qsizetype(k / 2 + 1)]) +
                       QStringLiteral(" THEN ") + expr(*e.args[k + 1]);
            if (e.elseExpr)
                sql += QStringLiteral(" ELSE ") + expr(*e.elseExpr);
            return sql + QStringLiteral(" END");
        }
        }
        return {};
    }

    // Every result of a CASE has the type of the first one of a known
    // type (NULL and parameters fit any), and so has every WHEN value of
    // a simple CASE its operand's: Oracle converts none of them.
    void checkCaseResults(const Expr& e) const {
        auto sameTypes = [&](ValueType first, auto&& each) {
            each([&](const Expr& x) {
                const ValueType t = type(x);
                if (t == ValueType::Unknown)
                    return;
                if (first == ValueType::Unknown)
                    first = t;
                else if (t != first)
                    inconsistent(first, t);
            });
        };
        sameTypes(ValueType::Unknown, [&](auto&& check) {
            for (size_t k = 1; k < e.args.size(); k += 2)
                check(*e.args[k]);
            if (e.elseExpr)
                check(*e.elseExpr);
        });
        if (e.operand)
            sameTypes(type(*e.operand), [&](auto&& check) {
                for (size_t k = 0; k + 1 < e.args.size(); k += 2)
                    check(*e.args[k]);
            });
    }

    QString in(Expr& e) {
        Expr& value = *e.args[0];
        QString sql;
        if (e.query) {
            const ValueType listType = subqueryType(*e.query);
            checkComparable(type(value), listType);
            sql = QLatin1Char('(') + comparand(value, listType, nullptr) +
                  (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                  query(*e.query);
        } else if (allTextLiterals(e.args)) {
            QStringList parts = paddedLiterals(e.args);
            const QString first = parts.takeFirst();
            sql = QLatin1Char('(') + first +
                  (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                  parts.join(QStringLiteral(", "));
        } else {
            for (size_t k = 1; k < e.args.size(); ++k)
                checkComparable(type(value), type(*e.args[k]));
            const Expr& partner = listPartner(e.args, 1);
            QStringList list;
            for (size_t k = 1; k < e.args.size(); ++k)
                list << comparand(*e.args[k], type(value), &value);
            sql = QLatin1Char('(') + comparand(value, type(partner), &partner) +
                  (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                  list.join(QStringLiteral(", "));
        }
        return sql + QStringLiteral("))");
    }

    QString binary(Expr& e) {
        Expr& a = *e.args[0];
        Expr& b = *e.args[1];
        if (!isComparison(e))
            return QLatin1Char('(') + expr(a) + QLatin1Char(' ') + e.text + QLatin1Char(' ') +
                   expr(b) + QLatin1Char(')');
        const ValueType ta = type(a), tb = type(b);
        checkComparable(ta, tb);
        QString left, right;
        if (isTextLiteral(a) && isTextLiteral(b)) {
            const QStringList padded = paddedLiterals(e.args);
            left = padded[0];
            right = padded[1];
        } else {
            left = comparand(a, tb, &b);
            right = comparand(b, ta, &a);
        }
        return QLatin1Char('(') + left + QLatin1Char(' ') + e.text + QLatin1Char(' ') + right +
               QLatin1Char(')');
    }

    // ---- operator chains ----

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

    // + - * / and || from left to right, without recursion over the
    // chain: a pair as one call, a longer chain as one call of ora_calc
    // with its operators and operands, handed over in lists of up to
    // maxArguments (ora_list) when there are more (SQLite's parser takes
    // only a few levels of nested calls); a chain of || alone as calls of
    // ora_concat. Operands are converted where Oracle converts them:
    // texts read as numbers for arithmetic, dates written as texts for ||.
    QString chain(Expr& e) {
        const qsizetype n = e.operators.size();
        // The type so far, checking what Oracle refuses on the way.
        ValueType t = type(*e.args[0]);
        std::vector<ValueType> operandTypes{t};
        bool concatOnly = true;
        for (qsizetype k = 0; k < n; ++k) {
            const QString& op = e.operators[k];
            const ValueType b = type(*e.args[static_cast<size_t>(k) + 1]);
            checkOperands(t, op, b);
            operandTypes.push_back(b);
            concatOnly = concatOnly && op == u"||";
            t = arithmeticType(t, op, b);
        }
        if (concatOnly)
            return concatenation(e);
        // Operand k as the operator before it (the first: after it) wants it.
        auto operand = [&](size_t k) {
            const QString& op = e.operators[k == 0 ? 0 : static_cast<qsizetype>(k) - 1];
            Expr& x = *e.args[k];
            if (op == u"||")
                return asText(x);
            return operandTypes[k] == ValueType::Text ? asNumber(x) : expr(x);
        };
        if (n == 1) {
            static const QHash<QString, QString> pairs = {
                {QStringLiteral("+"), QStringLiteral("ora_add")},
                {QStringLiteral("-"), QStringLiteral("ora_sub")},
                {QStringLiteral("*"), QStringLiteral("ora_mul")},
                {QStringLiteral("/"), QStringLiteral("ora_div")},
            };
            const QString& op = e.operators[0];
            if (op != u"/" && isIntegerLiteral(*e.args[0]) && isIntegerLiteral(*e.args[1]))
                return QLatin1Char('(') + expr(*e.args[0]) + QLatin1Char(' ') + op +
                       QLatin1Char(' ') + expr(*e.args[1]) + QLatin1Char(')');
            // Decimal results, texts read as numbers, and dates on either
            // side of + and - (date + days, date - date).
            return pairs.value(op) + QLatin1Char('(') + operand(0) + QStringLiteral(", ") +
                   operand(1) + QLatin1Char(')');
        }
        QString ops;
        for (const QString& op : e.operators)
            ops += op == u"||" ? QLatin1Char('|') : op[0];
        QStringList operands;
        for (size_t k = 0; k < e.args.size(); ++k)
            operands << operand(k);
        if (operands.size() > maxArguments) {
            QStringList lists;
            for (qsizetype k = 0; k < operands.size(); k += maxArguments)
                lists << call("ora_list", operands.mid(k, maxArguments));
            operands = lists;
        }
        operands.prepend(stringLiteral(ops));
        return call("ora_calc", operands);
    }

    // Oracle refuses these when it parses the statement.
    static void checkOperands(ValueType a, const QString& op, ValueType b) {
        if (op == u"||")
            return;
        if (op == u"+" && a == ValueType::Date && b == ValueType::Date)
            throw DatabaseError(QStringLiteral("ORA-00975: date + date not allowed"));
        if (op == u"-" && a != ValueType::Date && a != ValueType::Unknown && b == ValueType::Date)
            inconsistent(ValueType::Number, ValueType::Date);
        if ((op == u"*" || op == u"/") && (a == ValueType::Date || b == ValueType::Date))
            inconsistent(ValueType::Number, ValueType::Date);
    }

    // NULL operands count as empty texts; calls of up to maxArguments.
    QString concatenation(Expr& e) {
        QStringList parts;
        for (auto& a : e.args)
            parts << asText(*a);
        while (parts.size() > maxArguments) {
            QStringList grouped;
            for (qsizetype k = 0; k < parts.size(); k += maxArguments)
                grouped << call("ora_concat", parts.mid(k, maxArguments));
            parts = grouped;
        }
        return call("ora_concat", parts);
    }

    // ---- functions ----

    QStringList arguments(Expr& e) {
        QStringList list;
        for (auto& a : e.args)
            list << expr(*a);
        return list;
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
            return identifier(e.text, false) + QLatin1Char('(') +
                   arguments(e).join(QStringLiteral(", ")) + QLatin1Char(')');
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
        const ValueType first = type(*e.args[0]);
        // The replacement takes the type of the value it stands for.
        if (name == u"NVL" || name == u"COALESCE") {
            const ValueType t = type(e);
            QStringList list;
            for (auto& a : e.args)
                list << converted(*a, t);
            return call("coalesce", list);
        }
        if (name == u"NVL2") {
            const ValueType t = type(e);
            return QStringLiteral("CASE WHEN ") + expr(*e.args[0]) +
                   QStringLiteral(" IS NOT NULL THEN ") + converted(*e.args[1], t) +
                   QStringLiteral(" ELSE ") + converted(*e.args[2], t) + QStringLiteral(" END");
        }
        if (name == u"DECODE")
            return decode(e);
        if (name == u"GREATEST" || name == u"LEAST") {
            // Every argument read as the type of the first.
            QStringList list{QLatin1String(typeCode(first))};
            for (auto& a : e.args)
                list << converted(*a, first);
            return call(rule.sqlite, list);
        }
        if (name == u"TO_CHAR" && first == ValueType::Text) {
            // A text stays itself; with a format it is read as a number.
            if (n == 1)
                return expr(*e.args[0]);
            return call(rule.sqlite, {asNumber(*e.args[0]), expr(*e.args[1])});
        }
        if (name == u"TO_DATE" && (first == ValueType::Text || first == ValueType::Number)) {
            QStringList list{asText(*e.args[0])};
            if (n > 1)
                list << expr(*e.args[1]);
            return call("ora_tdate", list);
        }
        if ((name == u"TRUNC" || name == u"ROUND") && first == ValueType::Text) {
            QStringList list{asNumber(*e.args[0])};
            if (n > 1)
                list << expr(*e.args[1]);
            return call(rule.sqlite, list);
        }
        if (name == u"SUM" || name == u"AVG" || numericFunctions().contains(name)) {
            QStringList list;
            for (auto& a : e.args) {
                if (type(*a) == ValueType::Date)
                    inconsistent(ValueType::Number, ValueType::Date);
                list << (name == u"SUM" || name == u"AVG" ? expr(*a) : asNumber(*a));
            }
            if (e.distinct)
                return QLatin1String(rule.sqlite) + QStringLiteral("(DISTINCT ") + list[0] +
                       QLatin1Char(')');
            // Results beyond NUMBER's range raise Oracle's overflow.
            if (name == u"POWER" || name == u"EXP")
                return QStringLiteral("ora_num(") + call(rule.sqlite, list) + QLatin1Char(')');
            return call(rule.sqlite, list);
        }
        if (textFunctions().contains(name)) {
            // SUBSTR's and INSTR's positions are numbers, the rest texts.
            QStringList list;
            for (int k = 0; k < n; ++k) {
                Expr& a = *e.args[static_cast<size_t>(k)];
                const bool position = (name == u"SUBSTR" && k > 0) || (name == u"INSTR" && k > 1);
                list << (position ? expr(a) : asText(a));
            }
            return call(rule.sqlite, list);
        }
        if (e.distinct)
            return QLatin1String(rule.sqlite) + QStringLiteral("(DISTINCT ") + expr(*e.args[0]) +
                   QLatin1Char(')');
        return call(rule.sqlite, arguments(e));
    }

    // DECODE(x, s1, r1, ..., [default]): the first search value equal to x,
    // both read as the type of s1 (texts compared without blank-padding),
    // NULL matching NULL; every result takes the type of r1 (a text when
    // r1 is NULL). Results are evaluated only when chosen.
    QString decode(Expr& e) {
        const ValueType searchType = type(*e.args[1]);
        const ValueType resultType = type(e);
        QString value, first;
        if (searchType == ValueType::Unknown) {
            value = expr(*e.args[0]);
            first = expr(*e.args[1]);
        } else {
            checkComparable(searchType, type(*e.args[0]));
            value = converted(*e.args[0], searchType);
        }
        QString sql = QStringLiteral("CASE");
        size_t k = 1;
        for (; k + 1 < e.args.size(); k += 2) {
            Expr& search = *e.args[k];
            QString match;
            if (searchType == ValueType::Unknown) {
                match = QStringLiteral("ora_match(") + value + QStringLiteral(", ") +
                        (k == 1 ? first : expr(search)) + QStringLiteral(", ") + first +
                        QLatin1Char(')');
            } else {
                checkComparable(searchType, type(search));
                match = QStringLiteral("ora_same(") + value + QStringLiteral(", ") +
                        converted(search, searchType) + QLatin1Char(')');
            }
            sql += QStringLiteral(" WHEN ") + match + QStringLiteral(" THEN ") +
                   converted(*e.args[k + 1], resultType);
        }
        if (k < e.args.size())
            sql += QStringLiteral(" ELSE ") + converted(*e.args[k], resultType);
        return sql + QStringLiteral(" END");
    }

    // ---- ORDER BY of one SELECT ----

    // An ORDER BY item of a grouped SELECT refers to its groups, its
    // aggregates or its select items (ORA-00979 otherwise); of a DISTINCT
    // one, to its select items (ORA-01791).
    static void checkOrderBy(const Query& q) {
        if (q.orderBy.empty() || q.terms.size() != 1 || !q.terms[0].core)
            return;
        std::vector<const Expr*> items;
        for (const OrderItem& o : q.orderBy)
            items.push_back(o.expr.get());
        checkOrderItems(*q.terms[0].core, items);
    }

    Schema& schema_;
    std::vector<ValueType>* columnTypes_;
    std::vector<NullsClause>* nulls_;
    const Query* outermost_ = nullptr;
    const SelectCore* resultCore_ = nullptr;
};

} // namespace

QString emitStatement(Statement& statement, Schema& schema, std::vector<ValueType>* columnTypes,
                      std::vector<NullsClause>* nulls) {
    if (columnTypes)
        columnTypes->clear();
    Emitter emitter(schema, columnTypes, nulls);
    return emitter.statement(statement);
}

} // namespace kovrel::db::oracle
