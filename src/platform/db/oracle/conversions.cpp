// The SQL functions behind Oracle's implicit conversions (ora_num,
// ora_date, ora_txt, ora_cv, ora_match, ora_greatest, ora_least) and
// the decimal SUM aggregate (ora_sum).

#include "db/oracle/conversions.h"

#include "db/errors.h"

#include "db/declaredtype.h"
#include "db/oracle/datetime.h"
#include "db/oracle/number.h"
#include "db/oracle/sqlvalues.h"

#include <QString>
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
    if (isNumber(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, numberOf(argv[0]));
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

// The declared type of `column` in the first of `tables` that has it.
FieldType declaredType(sqlite3* db, const char* column, int count, sqlite3_value** tables) {
    for (int k = 0; k < count; ++k) {
        const char* type = nullptr;
        const auto* table = reinterpret_cast<const char*>(sqlite3_value_text(tables[k]));
        if (table && sqlite3_table_column_metadata(db, nullptr, table, column, &type, nullptr,
                                                   nullptr, nullptr, nullptr) == SQLITE_OK) {
            int size = 0;
            return type ? fieldTypeFromDeclaration(QString::fromUtf8(type), &size)
                        : FieldType::Unknown;
        }
    }
    return FieldType::Unknown;
}

// ora_cv(value[, column, table, ...]): a text or parameter compared with
// a column, converted to the column's declared type: a DATE column reads
// it in the session's date format, a NUMBER column as a number (Oracle's
// errors when it does not convert), a text column leaves it. Where the
// column's table is not known (a subquery's column), a text in the
// session's date format becomes a date (the ERP binds its date windows
// so) and SQLite's column affinity reads numeric text as a number.
void comparable(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    const FieldType type =
        argc > 2 ? declaredType(sqlite3_context_db_handle(ctx),
                                reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                                argc - 2, argv + 2)
                 : FieldType::Unknown;
    switch (type) {
    case FieldType::DateTime:
    case FieldType::Date:
    case FieldType::Time:
        return resultDate(ctx, asDate(v));
    case FieldType::Integer:
    case FieldType::Smallint:
    case FieldType::Float:
    case FieldType::Currency:
        if (isNumber(v))
            return sqlite3_result_value(ctx, v);
        return resultNumber(ctx, numberOf(v));
    case FieldType::Unknown:
        break;
    default:
        return sqlite3_result_value(ctx, v);
    }
    DateTime d;
    if (sqlite3_value_type(v) == SQLITE_TEXT && !dateOf(v, d) && parseDateLiteral(rawText(v), d))
        return resultDate(ctx, d);
    sqlite3_result_value(ctx, v);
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

// GREATEST and LEAST: every argument converted to the type of the first;
// NULL when any is NULL.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, int sign) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Kind kind = kindOf(argv[0]);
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
        return resultText(ctx, asText(argv[best]));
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
    const Number total = state->sum->total();
    delete state->sum;
    state->sum = nullptr;
    resultNumber(ctx, total);
}

struct Scalar {
    const char* name;
    int argc;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

} // namespace

void registerConversions(sqlite3* db) {
    static const Scalar scalars[] = {
        {"ora_num", 1, guarded<toNumberValue>}, {"ora_date", 1, guarded<toDateValue>},
        {"ora_txt", 1, guarded<toTextValue>},   {"ora_cv", -1, guarded<comparable>},
        {"ora_match", 3, guarded<decodeMatch>}, {"ora_greatest", -1, guarded<greatest>},
        {"ora_least", -1, guarded<least>},
    };
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    auto check = [db](int rc, const char* name) {
        if (rc != SQLITE_OK)
            throw DatabaseError(
                QStringLiteral("Não foi possível registrar a função %1: %2")
                    .arg(QLatin1String(name), QString::fromUtf8(sqlite3_errmsg(db))));
    };
    for (const Scalar& s : scalars)
        check(sqlite3_create_function_v2(db, s.name, s.argc, flags, nullptr, s.function, nullptr,
                                         nullptr, nullptr),
              s.name);
    check(sqlite3_create_function_v2(db, "ora_sum", 1, flags, nullptr, nullptr, sumStep, sumFinal,
                                     nullptr),
          "ora_sum");
}

} // namespace kovrel::db::oracle
