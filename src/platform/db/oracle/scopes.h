#pragma once

#include "db/oracle/ast.h"
#include "db/oracle/schema.h"
#include "db/oracle/types.h"

#include <QString>
#include <vector>

namespace kovrel::db::oracle {

// The FROM items in scope while a statement is written, innermost SELECT
// last, and what they tell about columns: the declared type a column
// refers to (a table's or view's column in the schema, or a select item
// of a subquery in FROM), resolved as Oracle resolves names.
class Scopes : public TypeSource {
public:
    explicit Scopes(Schema& schema) : schema_(schema) {}

    ValueType columnType(const ast::Expr& column) const override;
    ValueType subqueryType(const ast::Query& q) const override;

protected:
    struct Source {
        QString name;                      // how columns refer to it (alias or table name)
        QString table;                     // the table or view; empty for a subquery and DUAL
        const ast::Query* query = nullptr; // a subquery's query
    };

    // Keeps one SELECT's FROM items (or a DML statement's target) in
    // scope while it lives.
    class Scope {
    public:
        Scope(const Scopes& s, std::vector<Source> sources);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Scopes& s_;
    };

    static void collectSources(const ast::TableRef& t, std::vector<Source>& out);
    static std::vector<Source> sourcesOf(const ast::SelectCore& c);
    // The SELECT that gives a query its result columns.
    static const ast::SelectCore* firstCore(const ast::Query& q);
    // The type of a query's result column `index`: its first SELECT's
    // item, or where that is NULL or a parameter, the first item in that
    // place of a later SELECT of the compound that has a type.
    ValueType resultType(const ast::Query& q, size_t index) const;

    ValueType type(const ast::Expr& e) const { return typeOf(e, *this); }
    // The declared type of the column `column` refers to; empty when none
    // is known. A subquery's item that is no plain column gives the name
    // of its type ("NUMBER", "VARCHAR2", "DATE").
    QString declarationOf(const ast::Expr& column) const;

private:
    ValueType typeWithin(const ast::SelectCore& c, const ast::Expr& e) const;
    QString declarationOfItem(const ast::Query& q, const ast::Expr& item) const;
    static const ast::Expr* itemNamed(const ast::Query& q, const QString& name);

    Schema& schema_;
    mutable std::vector<std::vector<Source>> scopes_;
};

} // namespace kovrel::db::oracle
