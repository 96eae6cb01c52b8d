/*
 * Turns the "(+)" marks of one SELECT's WHERE clause into a chain of LEFT JOINs over its FROM
 * items. WHERE is split into its AND conjuncts, and each marked conjunct goes to the one FROM item
 * its marked columns name, with the other items it names as that item's parents. The items are
 * then ordered so that each outer-joined item follows its parent, and FROM is rebuilt as one
 * left-deep join tree; unmarked conjuncts go back into WHERE. visit never follows an expression's
 * query, so subqueries keep their own marks.
 */
#include "db/oracle/outerjoin.h"

#include "db/common/errors.h"
#include "db/oracle/parser.h"

#include <functional>
#include <set>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

[[noreturn]] void oraFail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

// Visits `e` and its operands, not entering subqueries.
void visit(Expr* e, const std::function<void(Expr&)>& f) {
    if (!e)
        return;
    f(*e);
    for (auto& a : e->args)
        visit(a.get(), f);
    visit(e->operand.get(), f);
    visit(e->elseExpr.get(), f);
}

// True when a Column anywhere in the tree, outside subqueries, still has outerJoin set; a null
// expression gives false.
bool hasMark(const Expr* e) {
    bool found = false;
    visit(const_cast<Expr*>(e),
          [&](Expr& x) { found = found || (x.kind == Expr::Column && x.outerJoin); });
    return found;
}

void refuseIn(const TableRef* t) {
    if (!t)
        return;
    if (hasMark(t->on.get()))
        oraFail("ORA-25156: old style outer join (+) cannot be used with ANSI joins");
    refuseIn(t->left.get());
    refuseIn(t->right.get());
}

// Moves the operands out of nested AND nodes, so "a AND (b AND c)" yields [a, b, c]; the emptied
// AND nodes are dropped. e must not be null.
void splitAnd(ExprPtr e, std::vector<ExprPtr>& out) {
    if (e->kind == Expr::Binary && e->text == u"AND") {
        splitAnd(std::move(e->args[0]), out);
        splitAnd(std::move(e->args[1]), out);
        return;
    }
    out.push_back(std::move(e));
}

// The parts joined by AND as a balanced tree, so that long lists stay shallow.
ExprPtr joinAnd(std::vector<ExprPtr>& parts, size_t from, size_t to) {
    if (to - from == 1)
        return std::move(parts[from]);
    const size_t middle = from + (to - from) / 2;
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Binary;
    e->text = QStringLiteral("AND");
    e->args.push_back(joinAnd(parts, from, middle));
    e->args.push_back(joinAnd(parts, middle, to));
    e->position = e->args[0]->position;
    return e;
}

// An empty list gives a null expression, so WHERE disappears when every conjunct moved into ON
// clauses.
ExprPtr joinAnd(std::vector<ExprPtr>& parts) {
    return parts.empty() ? ExprPtr() : joinAnd(parts, 0, parts.size());
}

// The name by which columns refer to a FROM item: its alias, else its
// table name.
QString exposedName(const TableRef& t) {
    // A FROM item that has no alias and is not a table gets an empty name.
    if (!t.alias.isEmpty())
        return t.alias;
    return t.kind == TableRef::Table ? t.name.last() : QString();
}

} // namespace

void refuseOuterJoinMarks(const Expr* e) {
    if (hasMark(e))
        oraFail("ORA-30563: outer join operator (+) is not allowed here");
}

void rewriteOuterJoins(SelectCore& core) {
    for (const auto& item : core.items)
        refuseOuterJoinMarks(item.expr.get());
    for (const auto& g : core.groupBy)
        refuseOuterJoinMarks(g.get());
    refuseOuterJoinMarks(core.having.get());
    // Without a mark in WHERE, nothing is rewritten: only the ANSI ON clauses still need checking
    // for marks.
    if (!core.where || !hasMark(core.where.get())) {
        for (const auto& t : core.from)
            refuseIn(t.get());
        return;
    }
    for (const auto& t : core.from) {
        if (t->kind == TableRef::Join)
            oraFail("ORA-25156: old style outer join (+) cannot be used with ANSI joins");
    }

    const int n = static_cast<int>(core.from.size());
    // -1: not a FROM item of this SELECT (a correlated outer reference).
    auto itemOf = [&](const Expr& column) -> int {
        if (column.qualifiers.isEmpty())
            unsupported(
                QStringLiteral("coluna sem tabela numa junção externa (+): %1").arg(column.text));
        const QString& q = column.qualifiers.last();
        for (int k = 0; k < n; ++k) {
            if (exposedName(*core.from[k]).compare(q, Qt::CaseInsensitive) == 0)
                return k;
        }
        return -1;
    };

    std::vector<ExprPtr> conjuncts;
    splitAnd(std::move(core.where), conjuncts);
    std::vector<ExprPtr> remaining;
    std::vector<std::vector<ExprPtr>> on(n);
    std::vector<std::set<int>> parents(n);
    std::vector<bool> optional(n, false);

    for (auto& c : conjuncts) {
        if (!hasMark(c.get())) {
            remaining.push_back(std::move(c));
            continue;
        }
        // After the visit, table always names a FROM item: the conjunct holds a marked column, and
        // itemOf either finds its item or throws.
        int table = -2;
        std::set<int> others;
        bool unqualifiedOther = false;
        QString unqualifiedName;
        visit(c.get(), [&](Expr& x) {
            if ((x.kind == Expr::Binary && x.text == u"OR") || x.kind == Expr::In)
                oraFail("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
            if (x.kind == Expr::Subquery || x.kind == Expr::Exists || x.query)
                oraFail("ORA-01799: a column may not be outer-joined to a subquery");
            if (x.kind != Expr::Column)
                return;
            if (x.outerJoin) {
                const int k = itemOf(x);
                if (k < 0)
                    unsupported(
                        QStringLiteral("junção externa (+) com tabela de fora da consulta: %1")
                            .arg((x.qualifiers + QStringList{x.text}).join(u'.')));
                if (table >= 0 && table != k)
                    oraFail("ORA-01468: a predicate may reference only one outer-joined table");
                table = k;
                // The mark is cleared so that the condition moved into ON is plain SQL.
                x.outerJoin = false;
            } else if (x.qualifiers.isEmpty()) {
                if (x.text.compare(QLatin1String("SYSDATE"), Qt::CaseInsensitive) != 0) {
                    unqualifiedOther = true;
                    unqualifiedName = x.text;
                }
            } else {
                const int k = itemOf(x);
                // A column of a table outside this SELECT is not a parent: it is a correlated
                // reference.
                if (k >= 0)
                    others.insert(k);
            }
        });
        if (unqualifiedOther)
            unsupported(QStringLiteral("coluna sem tabela numa junção externa (+): %1")
                            .arg(unqualifiedName));
        // Drops a self-reference such as "t.a(+) = t.b", which would otherwise make t its own
        // parent.
        others.erase(table);
        optional[table] = true;
        // Parents gather across conjuncts, so "a.x = t.x(+) AND b.y = t.y(+)" gives t two parents
        // and ORA-01417 below.
        parents[table].insert(others.begin(), others.end());
        on[table].push_back(std::move(c));
    }
    for (int k = 0; k < n; ++k) {
        if (parents[k].size() > 1)
            oraFail("ORA-01417: a table may be outer joined to at most one other table");
    }

    // Order: the inner tables as written, then each outer-joined table once
    // the table it depends on is in place; one joined only to constants
    // comes after everything placed so far.
    std::vector<int> order;
    std::vector<bool> placed(n, false);
    for (int k = 0; k < n; ++k) {
        if (!optional[k]) {
            order.push_back(k);
            placed[k] = true;
        }
    }
    // Repeats until nothing can be placed. An item becomes placeable once its single parent is
    // placed, and one placed early in a pass can unblock a later one in the same pass. When a pass
    // places nothing, the first unplaced item with no parent is appended. Two items outer-joined
    // to each other never get placed, which leaves order short and raises ORA-01416.
    for (;;) {
        bool progress = false;
        for (int k = 0; k < n; ++k) {
            if (!placed[k] && !parents[k].empty() && placed[*parents[k].begin()]) {
                order.push_back(k);
                placed[k] = true;
                progress = true;
            }
        }
        if (progress)
            continue;
        int orphan = -1;
        for (int k = 0; k < n && orphan < 0; ++k) {
            if (!placed[k] && parents[k].empty())
                orphan = k;
        }
        if (orphan < 0)
            break;
        order.push_back(orphan);
        placed[orphan] = true;
    }
    if (static_cast<int>(order.size()) != n)
        oraFail("ORA-01416: two tables cannot be outer-joined to each other");

    // A lone table outer-joined only to constants: its conditions are plain filters.
    if (optional[order.front()]) {
        for (auto& c : on[order.front()])
            remaining.push_back(std::move(c));
        optional[order.front()] = false;
    }

    std::vector<TableRefPtr> items(n);
    for (int k = 0; k < n; ++k)
        items[k] = std::move(core.from[k]);
    // Inner items are joined by ",", and each outer-joined item becomes the right side of a LEFT
    // JOIN whose ON holds all of its conditions.
    TableRefPtr tree = std::move(items[order.front()]);
    for (size_t i = 1; i < order.size(); ++i) {
        const int k = order[i];
        auto j = std::make_unique<TableRef>();
        j->kind = TableRef::Join;
        j->left = std::move(tree);
        j->right = std::move(items[k]);
        if (optional[k]) {
            j->join = QStringLiteral("LEFT JOIN");
            j->on = joinAnd(on[k]);
        } else {
            j->join = QStringLiteral(",");
        }
        tree = std::move(j);
    }
    core.from.clear();
    core.from.push_back(std::move(tree));
    core.where = joinAnd(remaining);
}

} // namespace kovrel::db::oracle
