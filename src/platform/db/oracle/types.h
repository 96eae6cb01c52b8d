#pragma once

#include "db/oracle/ast.h"

#include <QString>

namespace kovrel::db::oracle {

// The type of a value as Oracle sees it when the statement is parsed.
// Unknown where only the data can tell: a parameter, NULL, a column
// without a declared type.
enum class ValueType { Unknown, Number, Text, Date };

// What only the statement's scopes and the schema know: the declared type
// of a column and the type of a subquery's value.
class TypeSource {
public:
    virtual ValueType columnType(const ast::Expr& column) const = 0;
    virtual ValueType subqueryType(const ast::Query& query) const = 0;

protected:
    ~TypeSource() = default;
};

// The type of an expression from its literals, operators and functions
// and its columns' declared types (through `source`).
ValueType typeOf(const ast::Expr& e, const TypeSource& source);

// The type of `a op b` for the chain operators + - * / ||: a date plus or
// minus days is a date, the difference of two dates a number of days.
// Unknown where the data decides (a parameter may hold a date) or Oracle
// refuses the pair.
ValueType arithmeticType(ValueType a, const QString& op, ValueType b);

// The type of a column declared as `declaration` ("NUMBER(15,2)",
// "VARCHAR2(10)", "DATE", "LONG", ...); Unknown for none or another.
ValueType declaredValueType(const QString& declaration);

// SYSDATE (written as a column name).
bool isSysdate(const ast::Expr& e);

// NULL written as such or as ''.
bool isNullLiteral(const ast::Expr& e);

// Oracle's name of a type in its error messages.
const char* typeName(ValueType type);

} // namespace kovrel::db::oracle
