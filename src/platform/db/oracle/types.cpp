#include "db/oracle/types.h"

#include <QHash>

namespace kovrel::db::oracle {

using namespace ast;

namespace {

// How a built-in's result type follows from its arguments.
enum class Result { Number, Text, Date, FirstArgument, SecondArgument, ThirdArgument, Trunc };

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
        {QStringLiteral("ROUND"), Result::Number},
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
        {QStringLiteral("TRUNC"), Result::Trunc},
        {QStringLiteral("NVL"), Result::FirstArgument},
        {QStringLiteral("GREATEST"), Result::FirstArgument},
        {QStringLiteral("LEAST"), Result::FirstArgument},
        {QStringLiteral("COALESCE"), Result::FirstArgument},
        {QStringLiteral("NULLIF"), Result::FirstArgument},
        {QStringLiteral("MIN"), Result::FirstArgument},
        {QStringLiteral("MAX"), Result::FirstArgument},
        {QStringLiteral("NVL2"), Result::SecondArgument},
        {QStringLiteral("DECODE"), Result::ThirdArgument},
    };
    return types;
}

ValueType argumentType(const Expr& e, size_t k) {
    return k < e.args.size() ? typeOf(*e.args[k]) : ValueType::Unknown;
}

ValueType functionType(const Expr& e) {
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
        return argumentType(e, 0);
    case Result::SecondArgument:
        return argumentType(e, 1);
    case Result::ThirdArgument:
        return argumentType(e, 2);
    case Result::Trunc: {
        const ValueType t = argumentType(e, 0);
        return t == ValueType::Text ? ValueType::Unknown : t;
    }
    }
    return ValueType::Unknown;
}

ValueType binaryType(const Expr& e) {
    const QString& op = e.text;
    if (op == u"||")
        return ValueType::Text;
    if (op == u"*" || op == u"/")
        return ValueType::Number;
    if (op != u"+" && op != u"-")
        return ValueType::Unknown; // a condition
    const ValueType a = typeOf(*e.args[0]), b = typeOf(*e.args[1]);
    if (a == ValueType::Date && b == ValueType::Date)
        return op == u"-" ? ValueType::Number : ValueType::Unknown;
    // A date minus a column is days when the column holds a date
    // (SYSDATE - DataLiberacao), a date when it holds a number.
    if (op == u"-" && (a == ValueType::Unknown || b == ValueType::Unknown))
        return ValueType::Unknown;
    if (a == ValueType::Date || b == ValueType::Date)
        return ValueType::Date;
    if (a == ValueType::Number && b == ValueType::Number)
        return ValueType::Number;
    return ValueType::Unknown; // a column may be a date
}

} // namespace

bool isSysdate(const Expr& e) {
    return e.kind == Expr::Column && e.qualifiers.isEmpty() && !e.quoted &&
           e.text.compare(QLatin1String("SYSDATE"), Qt::CaseInsensitive) == 0;
}

ValueType typeOf(const Expr& e) {
    switch (e.kind) {
    case Expr::Number:
        return ValueType::Number;
    case Expr::String:
        // '' is NULL, of no type.
        return e.text.isEmpty() ? ValueType::Unknown : ValueType::Text;
    case Expr::DateLiteral:
        return ValueType::Date;
    case Expr::Column:
        return isSysdate(e) ? ValueType::Date : ValueType::Unknown;
    case Expr::Unary:
        return e.text == u"-" ? ValueType::Number : ValueType::Unknown;
    case Expr::Binary:
        return binaryType(e);
    case Expr::Function:
        return functionType(e);
    case Expr::Subquery:
        return e.query ? firstColumnType(*e.query) : ValueType::Unknown;
    case Expr::Case:
        for (size_t k = 1; k < e.args.size(); k += 2) {
            const ValueType t = typeOf(*e.args[k]);
            if (t != ValueType::Unknown)
                return t;
        }
        return e.elseExpr ? typeOf(*e.elseExpr) : ValueType::Unknown;
    default:
        return ValueType::Unknown;
    }
}

ValueType firstColumnType(const Query& q) {
    if (q.terms.empty())
        return ValueType::Unknown;
    const QueryTerm& t = q.terms[0];
    if (t.nested)
        return firstColumnType(*t.nested);
    if (!t.core || t.core->items.empty() || !t.core->items[0].expr)
        return ValueType::Unknown;
    return typeOf(*t.core->items[0].expr);
}

} // namespace kovrel::db::oracle
