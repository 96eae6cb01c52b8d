// The SQL functions behind Oracle's implicit conversions (ora_num,
// ora_date, ora_tdate, ora_txt, ora_dtxt, ora_cv, ora_match, ora_same,
// ora_greatest, ora_least), the conversion of what INSERT and UPDATE
// store (ora_put), and the decimal SUM and AVG aggregates (ora_sum,
// ora_avg).

#include "db/oracle/conversions.h"

#include "db/common/errors.h"
#include "db/oracle/datetime.h"
#include "db/oracle/number.h"
#include "db/oracle/sqlvalues.h"

#include <QString>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace kovrel::db::oracle {

namespace {

// What a value is at run time: dates travel as ISO text.
enum class Kind { Number, Date, Text };

Kind kindOf(sqlite3_value* v) {
    DateTime d;
    if (isNumber(v))
        return Kind::Number;
    return dateOf(v, d) ? Kind::Date : Kind::Text;
}

// Text read in the session's date format (DD-MON-RR, four-digit years
// too); a date stays itself; a number cannot be a date.
DateTime asDate(sqlite3_value* v) {
    DateTime d;
    if (dateOf(v, d))
        return d;
    if (isNumber(v))
        oraFail("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    return parseDate(rawText(v), defaultDateFormat, now());
}

// A date as text is written in the session's date format.
std::string asText(sqlite3_value* v) {
    DateTime d;
    if (dateOf(v, d))
        return formatDate(d, defaultDateFormat);
    return textOf(v);
}

int compareNumbers(const Number& a, const Number& b) {
    if (a.isInteger && b.isInteger)
        return a.integer < b.integer ? -1 : a.integer > b.integer;
    return a.value() < b.value() ? -1 : a.value() > b.value();
}

int compareDates(const DateTime& a, const DateTime& b) {
    const int64_t x = toSeconds(a), y = toSeconds(b);
    return x < y ? -1 : x > y;
}

// Compares `a` and `b` both converted to `kind`.
int compareAs(Kind kind, sqlite3_value* a, sqlite3_value* b) {
    switch (kind) {
    case Kind::Number:
        return compareNumbers(numberOf(a), numberOf(b));
    case Kind::Date:
        return compareDates(asDate(a), asDate(b));
    case Kind::Text:
        break;
    }
    const std::string x = asText(a), y = asText(b);
    return x.compare(y) < 0 ? -1 : x.compare(y) > 0;
}

void toNumberValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    // A real from SQLite's own functions (POWER, EXP) may be beyond range.
    resultNumber(ctx, checkRange(numberOf(argv[0])));
}

void toDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultDate(ctx, asDate(argv[0]));
}

void toTextValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, asText(argv[0]));
}

// A text read as a date in the session's format only (an ISO text is no
// date there): TO_DATE of a text, a text compared with or stored as a
// date.
void textToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultDate(ctx,
               parseDate(textOf(argv[0]), argc > 1 ? rawText(argv[1]) : defaultDateFormat, now()));
}

// A date written in the session's format.
void dateToText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, asText(argv[0]));
}

// ora_cv(value): a text or parameter compared with a column of no known
// type: a text in the session's date format becomes a date (the ERP
// binds its date windows so), anything else stays as it is.
void comparable(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    DateTime d;
    if (sqlite3_value_type(v) == SQLITE_TEXT && !dateOf(v, d) && parseDateLiteral(rawText(v), d))
        return resultDate(ctx, d);
    sqlite3_result_value(ctx, v);
}

// ---- what a column stores ----

[[noreturn]] void inconsistent(const char* expected, const char* got) {
    throw DatabaseError(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                            .arg(QLatin1String(expected), QLatin1String(got)));
}

// Whether |n| < 10^digits.
bool fitsDigits(const Number& n, int digits) {
    if (n.isInteger && digits >= 0 && digits <= 18) {
        int64_t limit = 1;
        for (int k = 0; k < digits; ++k)
            limit *= 10;
        return n.integer < limit && n.integer > -limit;
    }
    return std::fabs(n.value()) < std::pow(10.0, digits);
}

// ora_put(value, type, kind, size, scale, name): `value`, whose type the
// statement gives as 'N', 'T', 'D' or '?', as a column stores it:
//   'N' NUMBER(size, scale): rounded to `scale` places, ORA-01438 when
//       more than size - scale digits remain before the point;
//   'F' NUMBER, FLOAT: any number;
//   'D' DATE: a text read in the session's format (a parameter may hold
//       a date already), a number refused;
//   'V' VARCHAR2(size), 'C' CHAR(size) (blank-padded): numbers as TO_CHAR
//       writes them, dates in the session's format; ORA-12899 past
//       `size` characters (none when size is 0).
// Texts that do not convert raise Oracle's errors (ORA-01722, ORA-01858...).
void stored(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    const char from = rawText(argv[1]).empty() ? '?' : rawText(argv[1])[0];
    const char kind = rawText(argv[2]).empty() ? '?' : rawText(argv[2])[0];
    const int size = sqlite3_value_int(argv[3]);
    const int scale = sqlite3_value_int(argv[4]);
    DateTime d;
    switch (kind) {
    case 'N':
    case 'F': {
        if (from == 'D' || (from == '?' && dateOf(v, d)))
            inconsistent("NUMBER", "DATE");
        Number n = numberOf(v);
        if (kind == 'N') {
            n = roundNumber(n, scale, false);
            if (size > 0 && !fitsDigits(n, size - scale))
                oraFail("ORA-01438: value larger than specified precision allowed for this "
                        "column");
        }
        return resultNumber(ctx, n);
    }
    case 'D':
        if (isNumber(v))
            inconsistent("DATE", "NUMBER");
        if (from != 'T' && dateOf(v, d))
            return resultDate(ctx, d);
        return resultDate(ctx, parseDate(rawText(v), defaultDateFormat, now()));
    case 'V':
    case 'C': {
        std::string text = from == 'D' ? asText(v) : textOf(v);
        int64_t length = characterCount(text);
        if (kind == 'C' && length < size) {
            text.append(static_cast<size_t>(size - length), ' ');
            length = size;
        }
        if (size > 0 && length > size) {
            const QString name = QString::fromUtf8(rawText(argv[5]).data(),
                                                   static_cast<qsizetype>(rawText(argv[5]).size()));
            throw DatabaseError(
                QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                    .arg(name)
                    .arg(length)
                    .arg(size));
        }
        return resultText(ctx, text);
    }
    default:
        return sqlite3_result_value(ctx, v);
    }
}

// DECODE's search: the value and the search value converted to the type
// of the first search value; NULL matches NULL.
void decodeMatch(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool nullValue = isNull(argv[0]), nullSearch = isNull(argv[1]);
    if (nullValue || nullSearch)
        return sqlite3_result_int(ctx, nullValue && nullSearch);
    const Kind kind = isNull(argv[2]) ? Kind::Text : kindOf(argv[2]);
    sqlite3_result_int(ctx, compareAs(kind, argv[0], argv[1]) == 0);
}

// DECODE's search with both sides converted to one type already: NULL
// matches NULL, numbers compare as numbers, anything else as texts
// (without blank-padding).
void same(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool nullA = isNull(argv[0]), nullB = isNull(argv[1]);
    if (nullA || nullB)
        return sqlite3_result_int(ctx, nullA && nullB);
    if (isNumber(argv[0]) && isNumber(argv[1]))
        return sqlite3_result_int(ctx, compareNumbers(numberOf(argv[0]), numberOf(argv[1])) == 0);
    sqlite3_result_int(ctx, textOf(argv[0]) == textOf(argv[1]));
}

// GREATEST and LEAST: ora_greatest(type, arguments...), the arguments
// converted to the type of the first ('N', 'T', 'D') by the statement;
// '?' when only their values tell. NULL when any is NULL.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, int sign) {
    const char code = rawText(argv[0]).empty() ? '?' : rawText(argv[0])[0];
    --argc;
    ++argv;
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Kind kind = code == 'N'   ? Kind::Number
                      : code == 'T' ? Kind::Text
                      : code == 'D' ? Kind::Date
                                    : kindOf(argv[0]);
    int best = 0;
    for (int k = 1; k < argc; ++k)
        if (compareAs(kind, argv[k], argv[best]) * sign > 0)
            best = k;
    switch (kind) {
    case Kind::Number:
        return resultNumber(ctx, numberOf(argv[best]));
    case Kind::Date:
        return resultDate(ctx, asDate(argv[best]));
    case Kind::Text:
        return resultText(ctx, code == 'T' ? textOf(argv[best]) : asText(argv[best]));
    }
}

void greatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    extreme(ctx, argc, argv, 1);
}
void least(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    extreme(ctx, argc, argv, -1);
}

// ---- SUM ----

// The running total lives on the heap: the aggregate context SQLite hands
// out is not aligned for a 128-bit integer.
struct SumState {
    DecimalSum* sum;
};

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Numbers are read directly: this runs once per row summed.
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0))
        return;
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    try {
        if (!state->sum)
            state->sum = new DecimalSum;
        if (type == SQLITE_FLOAT)
            state->sum->add(Number{false, 0, sqlite3_value_double(v)});
        else if (type == SQLITE_INTEGER)
            state->sum->add(Number::of(static_cast<int64_t>(sqlite3_value_int64(v))));
        else
            state->sum->add(numberOf(v));
    } catch (const std::exception& e) {
        resultException(ctx, e);
    }
}

void sumFinal(sqlite3_context* ctx) {
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->sum)
        return sqlite3_result_null(ctx);
    DecimalSum* sum = state->sum;
    state->sum = nullptr;
    try {
        const Number total = sum->total();
        delete sum;
        resultNumber(ctx, total);
    } catch (const std::exception& e) {
        delete sum;
        resultException(ctx, e);
    }
}

// ---- AVG ----

struct AverageState {
    DecimalSum* sum;
    int64_t count;
};

void averageStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return;
    auto* state = static_cast<AverageState*>(sqlite3_aggregate_context(ctx, sizeof(AverageState)));
    if (!state)
        return sqlite3_result_error_nomem(ctx);
    try {
        if (!state->sum)
            state->sum = new DecimalSum;
        state->sum->add(sqlite3_value_type(v) == SQLITE_FLOAT
                            ? Number{false, 0, sqlite3_value_double(v)}
                            : numberOf(v));
        ++state->count;
    } catch (const std::exception& e) {
        resultException(ctx, e);
    }
}

void averageFinal(sqlite3_context* ctx) {
    auto* state = static_cast<AverageState*>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->sum)
        return sqlite3_result_null(ctx);
    DecimalSum* sum = state->sum;
    state->sum = nullptr;
    try {
        const Number average = sum->average(state->count);
        delete sum;
        resultNumber(ctx, average);
    } catch (const std::exception& e) {
        delete sum;
        resultException(ctx, e);
    }
}

} // namespace

void registerConversions(sqlite3* db) {
    registerSqlFunctions(db, {
                                 {"ora_num", 1, guarded<toNumberValue>},
                                 {"ora_date", 1, guarded<toDateValue>},
                                 {"ora_tdate", 1, guarded<textToDate>},
                                 {"ora_tdate", 2, guarded<textToDate>},
                                 {"ora_txt", 1, guarded<toTextValue>},
                                 {"ora_dtxt", 1, guarded<dateToText>},
                                 {"ora_cv", 1, guarded<comparable>},
                                 {"ora_match", 3, guarded<decodeMatch>},
                                 {"ora_same", 2, guarded<same>},
                                 {"ora_greatest", -1, guarded<greatest>},
                                 {"ora_least", -1, guarded<least>},
                                 {"ora_put", 6, guarded<stored>},
                                 {"ora_sum", 1, nullptr, sumStep, sumFinal},
                                 {"ora_avg", 1, nullptr, averageStep, averageFinal},
                             });
}

} // namespace kovrel::db::oracle
