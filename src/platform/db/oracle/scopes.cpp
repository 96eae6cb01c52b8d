/*
 * Resolves the declared types that column references point to, keeping a stack of FROM-item lists
 * with one list per SELECT being typed. A Scope pushes a list when built and pops it when
 * destroyed. typeWithin and declarationOfItem use one to enter a SELECT's FROM while typing its
 * items, and the stack is mutable so const lookups can do this. declarationOf searches innermost
 * first, asking the schema about tables and views or recursing into a subquery's item, and
 * columnType maps the result to a ValueType.
 */
#include "db/oracle/scopes.h"

namespace kovrel::db::oracle {

using namespace ast;

Scopes::Scope::Scope(const Scopes& s, std::vector<Source> sources) : s_(s) {
    s_.scopes_.push_back(std::move(sources));
}

// Pops the last list pushed, so scopes must end in reverse order of creation.
Scopes::Scope::~Scope() {
    s_.scopes_.pop_back();
}

ValueType Scopes::columnType(const Expr& column) const {
    return declaredValueType(declarationOf(column));
}

ValueType Scopes::subqueryType(const Query& q) const {
    return resultType(q, 0);
}

namespace {

// A compound's SELECTs in order.
void selectsOf(const Query& q, std::vector<const SelectCore*>& out) {
    // Depth-first, so for (A UNION B) UNION C the order is A, B, C.
    for (const QueryTerm& t : q.terms) {
        if (t.core)
            out.push_back(t.core.get());
        else if (t.nested)
            selectsOf(*t.nested, out);
    }
}

} // namespace

ValueType Scopes::resultType(const Query& q, size_t index) const {
    std::vector<const SelectCore*> selects;
    selectsOf(q, selects);
    for (const SelectCore* c : selects) {
        // A SELECT too short for the index, or with a star there, ends the search with Unknown
        // instead of trying later SELECTs.
        if (index >= c->items.size() || c->items[index].expr->kind == Expr::Star)
            return ValueType::Unknown;
        const ValueType t = typeWithin(*c, *c->items[index].expr);
        if (t != ValueType::Unknown)
            return t;
    }
    return ValueType::Unknown;
}

void Scopes::collectSources(const TableRef& t, std::vector<Source>& out) {
    switch (t.kind) {
    case TableRef::Table:
        if (!t.name.isEmpty()) {
            // Only an unquoted one-part DUAL counts, and its empty table makes column lookups
            // against it find nothing.
            const bool dual = t.name.size() == 1 && !t.quoted &&
                              t.name[0].compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0;
            out.push_back({t.alias.isEmpty() ? t.name.last() : t.alias,
                           dual ? QString() : t.name.last(), nullptr});
        }
        break;
    case TableRef::Subquery:
        out.push_back({t.alias, QString(), t.query.get()});
        break;
    case TableRef::Join:
        collectSources(*t.left, out);
        collectSources(*t.right, out);
        break;
    }
}

std::vector<Scopes::Source> Scopes::sourcesOf(const SelectCore& c) {
    std::vector<Source> sources;
    for (const auto& t : c.from)
        collectSources(*t, sources);
    return sources;
}

const SelectCore* Scopes::firstCore(const Query& q) {
    const Query* p = &q;
    // Follows the first term down through nested parentheses to a plain SELECT.
    while (!p->terms.empty() && p->terms[0].nested)
        p = p->terms[0].nested.get();
    return p->terms.empty() ? nullptr : p->terms[0].core.get();
}

ValueType Scopes::typeWithin(const SelectCore& c, const Expr& e) const {
    Scope scope(*this, sourcesOf(c));
    return typeOf(e, *this);
}

// Innermost scope first, as Oracle resolves names.
QString Scopes::declarationOf(const Expr& column) const {
    const QString& name = column.text;
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        for (const Source& s : *scope) {
            // A qualified column looks only at sources whose name matches its last qualifier,
            // ignoring case.
            if (!column.qualifiers.isEmpty() &&
                s.name.compare(column.qualifiers.last(), Qt::CaseInsensitive) != 0)
                continue;
            if (!s.table.isEmpty()) {
                if (const Schema::Column* c = schema_.column(s.table, name))
                    return c->declared;
            } else if (s.query) {
                if (const Expr* item = itemNamed(*s.query, name))
                    return declarationOfItem(*s.query, *item);
            }
            // A matching source that lacks the column ends a qualified search without trying outer
            // scopes, while an unqualified name goes on to the next source and scope.
            if (!column.qualifiers.isEmpty())
                return {};
        }
    }
    return {};
}

QString Scopes::declarationOfItem(const Query& q, const Expr& item) const {
    const SelectCore& c = *firstCore(q);
    // The item's own names resolve in its subquery's FROM, pushed above the current scopes.
    Scope scope(*this, sourcesOf(c));
    if (item.kind == Expr::Column && !isSysdate(item))
        return declarationOf(item);
    ValueType t = typeOf(item, *this);
    // Where the first SELECT's item is NULL or a parameter, the item's position is used to consult
    // later SELECTs of the compound.
    if (t == ValueType::Unknown) {
        for (size_t k = 0; k < c.items.size(); ++k)
            if (c.items[k].expr.get() == &item)
                t = resultType(q, k);
    }
    switch (t) {
    case ValueType::Number:
        return QStringLiteral("NUMBER");
    case ValueType::Text:
        return QStringLiteral("VARCHAR2");
    case ValueType::Date:
        return QStringLiteral("DATE");
    case ValueType::Unknown:
        break;
    }
    return {};
}

// The item of a subquery's first SELECT whose result column is `name`.
const Expr* Scopes::itemNamed(const Query& q, const QString& name) {
    const SelectCore* c = firstCore(q);
    if (!c)
        return nullptr;
    for (const SelectItem& item : c->items) {
        const Expr& e = *item.expr;
        // A quoted alias matches exactly and an unquoted one ignoring case; without an alias, only
        // a plain column of that name matches.
        const bool matches =
            !item.alias.isEmpty()
                ? (item.aliasQuoted ? item.alias == name
                                    : item.alias.compare(name, Qt::CaseInsensitive) == 0)
                : e.kind == Expr::Column && e.text.compare(name, Qt::CaseInsensitive) == 0;
        if (matches)
            return &e;
    }
    return nullptr;
}

} // namespace kovrel::db::oracle
