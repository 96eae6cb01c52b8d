/*
 * Checks one SELECT against its GROUP BY the way Oracle does, throwing DatabaseError with
 * ORA-00979, ORA-00937 or ORA-01791. A recursive scan walks an expression and stops at any subtree
 * equal to a GROUP BY expression, at an aggregate call and at a subquery or EXISTS. It records
 * whether an aggregate was met and the first column left outside all of these. sameExpr decides
 * those matches by comparing kind, flags, text and children recursively. checkGrouping covers the
 * select list and HAVING, and checkOrderItems covers ORDER BY items.
 */
#include "db/oracle/grouping.h"

#include "db/common/errors.h"
#include "db/oracle/types.h"

#include <QSet>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

// Only an unqualified call whose name, upper-cased, is one of the five listed counts. So sum(x) is
// an aggregate, but a call that carries qualifiers is not.
bool isAggregate(const Expr& e) {
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"),
                                        QStringLiteral("AVG"), QStringLiteral("MIN"),
                                        QStringLiteral("MAX")};
    return e.kind == Expr::Function && e.qualifiers.isEmpty() && names.contains(e.text.toUpper());
}

// Oracle keeps a name as written when quoted, in upper case otherwise.
bool sameName(const QString& a, bool quotedA, const QString& b, bool quotedB) {
    // For example, emp matches EMP, and a quoted "EMP" matches an unquoted emp. A quoted "emp"
    // matches neither of those.
    return (quotedA ? a : a.toUpper()) == (quotedB ? b : b.toUpper());
}

// Declared ahead because sameOptional and sameExpr call each other.
bool sameExpr(const Expr& a, const Expr& b);

bool sameOptional(const ExprPtr& a, const ExprPtr& b) {
    // Two absent parts match. A present part never matches an absent one.
    return (!a && !b) || (a && b && sameExpr(*a, *b));
}

// The same expression as written; a column with a table qualifier matches
// the same column without one.
bool sameExpr(const Expr& a, const Expr& b) {
    // An expression carrying a query never matches anything, not even an identical one. Checking
    // the argument counts here keeps the pairwise loop below within range.
    if (a.kind != b.kind || a.negated != b.negated || a.distinct != b.distinct ||
        a.star != b.star || a.args.size() != b.args.size() || a.query || b.query ||
        a.operators != b.operators)
        return false;
    switch (a.kind) {
    // A column returns early, without looking at args, operand or elseExpr.
    case Expr::Column:
        if (!sameName(a.text, a.quoted, b.text, b.quoted))
            return false;
        // Qualifiers are compared only when both sides have them, joined with dots and ignoring
        // case. So E.EMPNO matches empno and e.empno, but not d.empno.
        if (!a.qualifiers.isEmpty() && !b.qualifiers.isEmpty() &&
            a.qualifiers.join(u'.').compare(b.qualifiers.join(u'.'), Qt::CaseInsensitive) != 0)
            return false;
        return true;
    // Literal and parameter text is compared exactly, so 'abc' differs from 'ABC'.
    case Expr::String:
    case Expr::Number:
    case Expr::Parameter:
    case Expr::DateLiteral:
        if (a.text != b.text)
            return false;
        break;
    // Other kinds, such as functions, compare their text ignoring case and then go on to their
    // children.
    default:
        if (a.text.compare(b.text, Qt::CaseInsensitive) != 0)
            return false;
    }
    for (size_t k = 0; k < a.args.size(); ++k)
        if (!sameExpr(*a.args[k], *b.args[k]))
            return false;
    return sameOptional(a.operand, b.operand) && sameOptional(a.elseExpr, b.elseExpr);
}

// State for one walk over one clause. groups refers to the core's GROUP BY list, so a Scan must
// not outlive it. loose keeps only the first column found, and that column is the one the error
// names.
struct Scan {
    const std::vector<ExprPtr>& groups;
    bool aggregate = false;      // an aggregate outside subqueries
    const Expr* loose = nullptr; // a column neither grouped nor aggregated
};

// The GROUP BY match is tried first, so an expression equal to a group passes whole. With GROUP BY
// a+b, the item a+b passes even though a alone would be loose. An aggregate ends the walk without
// visiting its arguments, so x in SUM(x) is never loose.
void scan(const Expr& e, Scan& s) {
    for (const ExprPtr& g : s.groups)
        if (sameExpr(e, *g))
            return;
    if (isAggregate(e)) {
        s.aggregate = true;
        return;
    }
    switch (e.kind) {
    case Expr::Column:
        // Columns that isSysdate accepts are never loose. Later loose columns are ignored once one
        // is recorded.
        if (!isSysdate(e) && !s.loose)
            s.loose = &e;
        return;
    case Expr::Subquery:
    case Expr::Exists:
        return;
    default:
        break;
    }
    for (const ExprPtr& a : e.args)
        scan(*a, s);
    if (e.operand)
        scan(*e.operand, s);
    if (e.elseExpr)
        scan(*e.elseExpr, s);
}

// Any GROUP BY or HAVING makes the SELECT grouped. Without them it is grouped only when a non-star
// select item holds an aggregate outside subqueries. With an empty group list, the scan matches no
// group.
bool grouped(const SelectCore& core) {
    if (!core.groupBy.empty() || core.having)
        return true;
    Scan s{core.groupBy};
    for (const SelectItem& item : core.items)
        if (item.expr->kind != Expr::Star)
            scan(*item.expr, s);
    return s.aggregate;
}

// The message names the column upper-cased, with one more than its stored position.
[[noreturn]] void notGrouped(const Expr& column) {
    throw DatabaseError(QStringLiteral("ORA-00979: not a GROUP BY expression (%1, posição %2)")
                            .arg(column.text.toUpper())
                            .arg(column.position + 1));
}

// An ORDER BY item that names a select item: its position, its alias or
// its expression.
bool namesSelectItem(const SelectCore& core, const Expr& e) {
    // Any numeric literal is taken as naming an item by position here.
    if (e.kind == Expr::Number)
        return true;
    for (const SelectItem& item : core.items) {
        // An alias counts only for an unqualified column and a non-empty alias, compared by
        // sameName's quoting rules.
        if (e.kind == Expr::Column && e.qualifiers.isEmpty() && !item.alias.isEmpty() &&
            sameName(item.alias, item.aliasQuoted, e.text, e.quoted))
            return true;
        if (item.expr->kind != Expr::Star && sameExpr(*item.expr, e))
            return true;
    }
    return false;
}

// Reports whether a column other than sysdate appears outside subqueries. Unlike scan, it looks
// inside aggregates, so COUNT(x) has a column.
bool hasColumn(const Expr& e) {
    if (e.kind == Expr::Column)
        return !isSysdate(e);
    if (e.kind == Expr::Subquery || e.kind == Expr::Exists)
        return false;
    for (const ExprPtr& a : e.args)
        if (hasColumn(*a))
            return true;
    return (e.operand && hasColumn(*e.operand)) || (e.elseExpr && hasColumn(*e.elseExpr));
}

} // namespace

// A star item is an error only when GROUP BY exists, and it adds nothing to the scan. For SELECT
// deptno, COUNT(*) FROM emp, deptno is loose and an aggregate was seen with no GROUP BY, so
// ORA-00937 is raised. A loose column with neither GROUP BY nor an aggregate is a plain query and
// passes.
void checkGrouping(const SelectCore& core) {
    Scan s{core.groupBy};
    for (const SelectItem& item : core.items) {
        if (item.expr->kind == Expr::Star) {
            if (!core.groupBy.empty())
                throw DatabaseError(QStringLiteral("ORA-00979: not a GROUP BY expression"));
            continue;
        }
        scan(*item.expr, s);
    }
    if (s.loose) {
        if (!core.groupBy.empty())
            notGrouped(*s.loose);
        if (s.aggregate)
            throw DatabaseError(
                QStringLiteral("ORA-00937: not a single-group group function (%1, posição %2)")
                    .arg(s.loose->text.toUpper())
                    .arg(s.loose->position + 1));
    }
    if (core.having) {
        // HAVING gets its own Scan, so select-list findings do not count here. A loose column in
        // HAVING raises ORA-00979 even without GROUP BY.
        Scan h{core.groupBy};
        scan(*core.having, h);
        if (h.loose)
            notGrouped(*h.loose);
    }
}

// An item that names a select item skips both checks. Whether the SELECT is grouped is worked out
// once for all items.
void checkOrderItems(const SelectCore& core, const std::vector<const Expr*>& items) {
    bool star = false;
    for (const SelectItem& item : core.items)
        star = star || item.expr->kind == Expr::Star;
    const bool isGrouped = grouped(core);
    for (const Expr* e : items) {
        if (namesSelectItem(core, *e))
            continue;
        // Under DISTINCT, an unnamed item fails only when it holds a column and the list has no
        // star. An item with no column, such as 1+1, passes.
        if (core.distinct && !star && hasColumn(*e))
            throw DatabaseError(QStringLiteral("ORA-01791: not a SELECTed expression (posição %1)")
                                    .arg(e->position + 1));
        if (isGrouped) {
            // Each item gets a fresh Scan, so only its own loose column is reported.
            Scan s{core.groupBy};
            scan(*e, s);
            if (s.loose)
                notGrouped(*s.loose);
        }
    }
}

} // namespace kovrel::db::oracle
