/*
 * Infers the Oracle type of an expression tree without running the statement. Literals give their
 * own type, columns and subqueries ask the TypeSource, chains fold arithmeticType over their
 * operators, and built-in functions look up how their result follows from their arguments. Unknown
 * propagates wherever only the data decides, such as a parameter or NULL, so callers must accept
 * any type for it. typeOf, chainType, functionType and firstKnown recurse into each other over the
 * tree.
 */
#include "db/oracle/types.h"

#include "db/common/declaredtype.h"

#include <QHash>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

// How a built-in's result type follows from its arguments.
enum class Result {
    Number,
    Text,
    Date,
    FirstArgument,
    FirstKnown,  // the first argument of a known type (NVL, COALESCE)
    SecondKnown, // NVL2: its second argument, else its third
    Decode,      // the first result; VARCHAR2 when that is NULL
    DateOrNumber // TRUNC, ROUND: a date stays a date, anything else is a number
};

// Keys are upper case; functionType upper-cases the call's name before the lookup, and a function
// missing here gets type Unknown.
const QHash<QString, Result>& resultTypes() {
    static const QHash<QString, Result> types = {
        {QStringLiteral("TO_CHAR"), Result::Text},
        {QStringLiteral("UPPER"), Result::Text},
        {QStringLiteral("LOWER"), Result::Text},
        {QStringLiteral("SUBSTR"), Result::Text},
        {QStringLiteral("REPLACE"), Result::Text},
        {QStringLiteral("LTRIM"), Result::Text},
        {QStringLiteral("RTRIM"), Result::Text},
        {QStringLiteral("TRIM"), Result::Text},
        {QStringLiteral("CONCAT"), Result::Text},
        {QStringLiteral("TO_DATE"), Result::Date},
        {QStringLiteral("TO_NUMBER"), Result::Number},
        {QStringLiteral("INSTR"), Result::Number},
        {QStringLiteral("LENGTH"), Result::Number},
        {QStringLiteral("MOD"), Result::Number},
        {QStringLiteral("COUNT"), Result::Number},
        {QStringLiteral("SUM"), Result::Number},
        {QStringLiteral("AVG"), Result::Number},
        {QStringLiteral("ABS"), Result::Number},
        {QStringLiteral("SIGN"), Result::Number},
        {QStringLiteral("CEIL"), Result::Number},
        {QStringLiteral("FLOOR"), Result::Number},
        {QStringLiteral("POWER"), Result::Number},
        {QStringLiteral("SQRT"), Result::Number},
        {QStringLiteral("EXP"), Result::Number},
        {QStringLiteral("LN"), Result::Number},
        {QStringLiteral("LOG"), Result::Number},
        {QStringLiteral("TRUNC"), Result::DateOrNumber},
        {QStringLiteral("ROUND"), Result::DateOrNumber},
        {QStringLiteral("NVL"), Result::FirstKnown},
        {QStringLiteral("COALESCE"), Result::FirstKnown},
        {QStringLiteral("GREATEST"), Result::FirstArgument},
        {QStringLiteral("LEAST"), Result::FirstArgument},
        {QStringLiteral("NULLIF"), Result::FirstArgument},
        {QStringLiteral("MIN"), Result::FirstArgument},
        {QStringLiteral("MAX"), Result::FirstArgument},
        {QStringLiteral("NVL2"), Result::SecondKnown},
        {QStringLiteral("DECODE"), Result::Decode},
    };
    return types;
}

// A missing argument gives Unknown instead of an out-of-range access.
ValueType argumentType(const Expr& e, size_t k, const TypeSource& source) {
    return k < e.args.size() ? typeOf(*e.args[k], source) : ValueType::Unknown;
}

// Example: NVL(:P, 0) skips the parameter's Unknown and gives Number from the 0.
ValueType firstKnown(const Expr& e, size_t from, const TypeSource& source) {
    for (size_t k = from; k < e.args.size(); ++k) {
        const ValueType t = typeOf(*e.args[k], source);
        if (t != ValueType::Unknown)
            return t;
    }
    return ValueType::Unknown;
}

ValueType functionType(const Expr& e, const TypeSource& source) {
    // A qualified name is never taken for a built-in.
    if (!e.qualifiers.isEmpty())
        return ValueType::Unknown;
    auto it = resultTypes().constFind(e.text.toUpper());
    if (it == resultTypes().constEnd())
        return ValueType::Unknown;
    switch (*it) {
    case Result::Number:
        return ValueType::Number;
    case Result::Text:
        return ValueType::Text;
    case Result::Date:
        return ValueType::Date;
    case Result::FirstArgument:
        return argumentType(e, 0, source);
    case Result::FirstKnown:
        return firstKnown(e, 0, source);
    case Result::SecondKnown:
        return firstKnown(e, 1, source);
    case Result::Decode:
        // DECODE(expr, search, result, ...) has its first result at index 2. A NULL written there
        // still makes the whole call Text.
        if (e.args.size() > 2 && isNullLiteral(*e.args[2]))
            return ValueType::Text;
        return argumentType(e, 2, source);
    case Result::DateOrNumber: {
        const ValueType t = argumentType(e, 0, source);
        // Unknown stays Unknown, because TRUNC(:P) could hold either a date or a number.
        return t == ValueType::Date || t == ValueType::Unknown ? t : ValueType::Number;
    }
    }
    return ValueType::Unknown;
}

ValueType chainType(const Expr& e, const TypeSource& source) {
    // args holds one more operand than there are operators, and the fold runs left to right:
    // SYSDATE + 1 - SYSDATE gives Date first, then Number.
    ValueType t = typeOf(*e.args[0], source);
    for (qsizetype k = 0; k < e.operators.size(); ++k)
        t = arithmeticType(t, e.operators[k], typeOf(*e.args[static_cast<size_t>(k) + 1], source));
    return t;
}

} // namespace

ValueType arithmeticType(ValueType a, const QString& op, ValueType b) {
    using V = ValueType;
    // The order of tests matters: || and * / decide the type whatever the operands are, before any
    // date rule is tried.
    if (op == u"||")
        return V::Text;
    if (op == u"*" || op == u"/")
        return V::Number;
    if (a == V::Date && b == V::Date)
        return op == u"-" ? V::Number : V::Unknown;
    if (op == u"+" && (a == V::Date || b == V::Date))
        return V::Date;
    if (op == u"-" && a == V::Date)
        // Days from a date; the difference when the other is a date too.
        return b == V::Unknown ? V::Unknown : V::Date;
    // Reached by Number - Date, which Oracle refuses, and by any pair with an Unknown side.
    if (a == V::Unknown || b == V::Unknown || b == V::Date)
        return V::Unknown; // a parameter may hold a date
    return V::Number;      // texts are read as numbers
}

ValueType declaredValueType(const QString& declaration) {
    // Integer-like, floating and currency kinds map to Number, the string kinds to Text and every
    // date or time kind to Date; everything else is Unknown.
    switch (parseDeclaration(declaration).type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::AutoInc:
        return ValueType::Number;
    case FieldType::String:
    case FieldType::Memo:
        return ValueType::Text;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return ValueType::Date;
    default:
        return ValueType::Unknown;
    }
}

bool isSysdate(const Expr& e) {
    // A quoted "SYSDATE" or a qualified t.SYSDATE stays an ordinary column.
    return e.kind == Expr::Column && e.qualifiers.isEmpty() && !e.quoted &&
           e.text.compare(QLatin1String("SYSDATE"), Qt::CaseInsensitive) == 0;
}

bool isNullLiteral(const Expr& e) {
    // An empty string literal is NULL in Oracle, so it counts here too.
    return e.kind == Expr::Null || (e.kind == Expr::String && e.text.isEmpty());
}

const char* typeName(ValueType type) {
    switch (type) {
    case ValueType::Number:
        return "NUMBER";
    case ValueType::Date:
        return "DATE";
    case ValueType::Text:
        return "CHAR";
    case ValueType::Unknown:
        break;
    }
    // Unknown has no Oracle name and shows as "-".
    return "-";
}

ValueType typeOf(const Expr& e, const TypeSource& source) {
    switch (e.kind) {
    case Expr::Number:
        return ValueType::Number;
    case Expr::String:
        // '' is NULL, of no type.
        return e.text.isEmpty() ? ValueType::Unknown : ValueType::Text;
    case Expr::DateLiteral:
        return ValueType::Date;
    case Expr::Column:
        // SYSDATE is recognised before the source is asked, so it needs no schema lookup.
        return isSysdate(e) ? ValueType::Date : source.columnType(e);
    case Expr::Unary:
        // Only unary minus has a known result; any other unary operator gives Unknown.
        return e.text == u"-" ? ValueType::Number : ValueType::Unknown;
    case Expr::Chain:
        return chainType(e, source);
    case Expr::Function:
        return functionType(e, source);
    case Expr::Subquery:
        return e.query ? source.subqueryType(*e.query) : ValueType::Unknown;
    case Expr::Case:
        // Results are read at the odd positions 1, 3, 5, and so on. The first result of known type
        // wins, and ELSE is consulted only when none has one.
        for (size_t k = 1; k < e.args.size(); k += 2) {
            const ValueType t = typeOf(*e.args[k], source);
            if (t != ValueType::Unknown)
                return t;
        }
        return e.elseExpr ? typeOf(*e.elseExpr, source) : ValueType::Unknown;
    default:
        return ValueType::Unknown;
    }
}

} // namespace kovrel::db::oracle
