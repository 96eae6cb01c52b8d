#include "db/oracle/grouping.h"

#include "db/errors.h"
#include "db/oracle/types.h"

#include <QSet>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

bool isAggregate(const Expr& e) {
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("SUM"),
                                        QStringLiteral("AVG"), QStringLiteral("MIN"),
                                        QStringLiteral("MAX")};
    return e.kind == Expr::Function && e.qualifiers.isEmpty() && names.contains(e.text.toUpper());
}

bool sameName(const QString& a, bool quotedA, const QString& b, bool quotedB) {
    return quotedA || quotedB ? a == b : a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameExpr(const Expr& a, const Expr& b);

bool sameOptional(const ExprPtr& a, const ExprPtr& b) {
    return (!a && !b) || (a && b && sameExpr(*a, *b));
}

// The same expression as written; a column with a table qualifier matches
// the same column without one.
bool sameExpr(const Expr& a, const Expr& b) {
    if (a.kind != b.kind || a.negated != b.negated || a.distinct != b.distinct ||
        a.star != b.star || a.args.size() != b.args.size() || a.query || b.query)
        return false;
    switch (a.kind) {
    case Expr::Column:
        if (!sameName(a.text, a.quoted, b.text, b.quoted))
            return false;
        if (!a.qualifiers.isEmpty() && !b.qualifiers.isEmpty() &&
            a.qualifiers.join(u'.').compare(b.qualifiers.join(u'.'), Qt::CaseInsensitive) != 0)
            return false;
        return true;
    case Expr::String:
    case Expr::Number:
    case Expr::Parameter:
    case Expr::DateLiteral:
        if (a.text != b.text)
            return false;
        break;
    default:
        if (a.text.compare(b.text, Qt::CaseInsensitive) != 0)
            return false;
    }
    for (size_t k = 0; k < a.args.size(); ++k)
        if (!sameExpr(*a.args[k], *b.args[k]))
            return false;
    return sameOptional(a.operand, b.operand) && sameOptional(a.elseExpr, b.elseExpr);
}

struct Scan {
    const std::vector<ExprPtr>& groups;
    bool aggregate = false;      // an aggregate outside subqueries
    const Expr* loose = nullptr; // a column neither grouped nor aggregated
};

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

} // namespace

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
    if (!s.loose)
        return;
    const QString where =
        QStringLiteral(" (%1, posição %2)").arg(s.loose->text.toUpper()).arg(s.loose->position + 1);
    if (!core.groupBy.empty())
        throw DatabaseError(QStringLiteral("ORA-00979: not a GROUP BY expression") + where);
    if (s.aggregate)
        throw DatabaseError(QStringLiteral("ORA-00937: not a single-group group function") + where);
}

} // namespace kovrel::db::oracle
