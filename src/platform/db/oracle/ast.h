#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The parsed form of one Oracle statement: just enough structure to
// rewrite what SQLite would read differently.
namespace kovrel::db::oracle::ast {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

struct Expr {
    enum Kind {
        Number,      // text: the literal as written
        String,      // text: the value
        Null,        //
        Parameter,   // text: upper-case name
        Column,      // qualifiers + text (names as written; quoted names keep quoted = true)
        Star,        // qualifiers: "t" for t.*
        Function,    // text: name as written; qualifiers: package; args; distinct; star: f(*)
        Unary,       // text: "-", "+" or "NOT"; args[0]
        Binary,      // text: comparison, AND or OR (upper case); args[0], args[1]
        Chain,       // args: operands of + - || (or of * /) evaluated left to right;
                     // operators: the one before each operand after the first
        Like,        // args: value, pattern[, escape]; negated
        In,          // args[0] value; args[1..] list, or query; negated
        Between,     // args: value, low, high; negated
        IsNull,      // args[0]; negated
        Exists,      // query; negated
        Subquery,    // query (a scalar subquery)
        Case,        // operand (may be null), whens (pairs in args: when, then, ...), elseExpr
        DateLiteral, // text: ISO date (from DATE 'yyyy-mm-dd')
    };
    Kind kind = Null;
    QString text;
    QStringList qualifiers;
    QStringList operators;  // Chain
    bool quoted = false;    // Column: the name was a quoted identifier
    bool outerJoin = false; // Column: marked (+)
    bool negated = false;
    bool distinct = false;
    bool star = false;
    std::vector<ExprPtr> args;
    QueryPtr query;
    ExprPtr operand;  // Case
    ExprPtr elseExpr; // Case
    int position = 0; // offset in the statement, for messages
};

struct SelectItem {
    ExprPtr expr;
    QString alias; // as written; empty when none
    bool aliasQuoted = false;
    QString heading; // the name Oracle gives an item without alias
};

struct TableRef;
using TableRefPtr = std::unique_ptr<TableRef>;

struct TableRef {
    enum Kind { Table, Subquery, Join };
    Kind kind = Table;
    QStringList name; // Table: schema parts and table name, as written
    bool quoted = false;
    QString alias;
    QueryPtr query; // Subquery
    // Join: left <join> right [ON on]; join is "," "JOIN", "LEFT JOIN",
    // "RIGHT JOIN", "FULL JOIN" or "CROSS JOIN".
    QString join;
    TableRefPtr left, right;
    ExprPtr on;
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    enum Nulls { Default, First, Last } nulls = Default;
};

// A query: one term, or terms joined by set operators, then ORDER BY.
// A term is a SELECT or a parenthesised query.
struct QueryTerm {
    std::unique_ptr<SelectCore> core; // one of the two
    QueryPtr nested;
};

struct Query {
    std::vector<QueryTerm> terms;
    QStringList operators; // between terms: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    QString column;
    bool quoted = false;
    ExprPtr value;
};

struct Statement {
    enum Kind { Select, Insert, Update, Delete };
    Kind kind = Select;
    QueryPtr query;              // Select; Insert ... SELECT
    TableRefPtr table;           // Insert, Update, Delete (a Table ref, with alias)
    std::vector<Assignment> set; // Update
    QStringList columns;         // Insert column list, as written
    std::vector<bool> columnsQuoted;
    std::vector<ExprPtr> values; // Insert ... VALUES
    ExprPtr where;               // Update, Delete
    int depth = 0; // the deepest nesting of subqueries, calls, CASE, signs and parentheses
};

} // namespace kovrel::db::oracle::ast
