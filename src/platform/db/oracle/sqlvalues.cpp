/*
 * Bridges SQLite's C function interface and the Oracle rules of the ora_* functions. Readers turn
 * sqlite3_value arguments into Numbers, integers, dates and text, and the result setters write
 * values back, with empty text standing for NULL in both directions. Conversion failures throw
 * DatabaseError through oraFail; guarded in the header catches these and hands the message to
 * resultException, so a function body may throw freely. registerSqlFunctions installs a function
 * table on a connection.
 */
#include "db/oracle/sqlvalues.h"

#include "db/common/errors.h"

#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace kovrel::db::oracle {

[[noreturn]] void oraFail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

// ---- reading arguments ----

bool isNull(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    // Only the TEXT storage class is tested for zero length, so a zero-length blob is not taken
    // for NULL.
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k]))
            return true;
    return false;
}

std::string_view rawText(sqlite3_value* v) {
    // A null pointer from sqlite3_value_text gives an empty view. The byte count is read after the
    // text call, so it measures the UTF-8 form that was just produced.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

bool isNumber(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

Number numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Number::of(static_cast<int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Number{false, 0, sqlite3_value_double(v)};
    // Text and any other storage class are parsed the Oracle way; unparsable text raises
    // ORA-01722, and a parsed value passes through checkRange before it is returned.
    default: {
        Number n;
        if (!parseNumber(rawText(v), n))
            oraFail("ORA-01722: invalid number");
        return checkRange(n);
    }
    }
}

int64_t integerOf(sqlite3_value* v) {
    const Number n = numberOf(v);
    if (n.isInteger)
        return n.integer;
    // Beyond 64 bits only the sign matters to the positions and counts
    // that take integers.
    constexpr double limit = 9.2e18;
    // The negated test also catches NaN, which gives +limit because NaN < 0 is false. 9.2e18 stays
    // under the int64 maximum, so the casts cannot overflow; for example, 1e20 becomes
    // 9200000000000000000.
    if (!(std::fabs(n.real) < limit))
        return n.real < 0 ? -static_cast<int64_t>(limit) : static_cast<int64_t>(limit);
    return static_cast<int64_t>(std::trunc(n.real));
}

bool dateOf(sqlite3_value* v, DateTime& d) {
    return sqlite3_value_type(v) == SQLITE_TEXT && parseIsoDate(rawText(v), d);
}

std::string textOf(sqlite3_value* v) {
    if (isNumber(v))
        return numberText(numberOf(v));
    return std::string(rawText(v));
}

// ---- results ----

void resultNumber(sqlite3_context* ctx, const Number& n) {
    if (n.isInteger)
        sqlite3_result_int64(ctx, n.integer);
    else
        sqlite3_result_double(ctx, n.real);
}

void resultText(sqlite3_context* ctx, const std::string& s) {
    if (s.empty())
        sqlite3_result_null(ctx);
    else
        // Length -1: SQLite then knows the copy is zero-terminated and does
        // not copy it again when the caller reads it as text.
        sqlite3_result_text(ctx, s.c_str(), -1, SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, const DateTime& d) {
    resultText(ctx, formatIsoText(d));
}

void resultException(sqlite3_context* ctx, const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
}

int64_t characterCount(std::string_view s) {
    int64_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each encoded character
    // is counted once: "é", encoded as C3 A9, counts 1.
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void registerSqlFunctions(sqlite3* db, std::initializer_list<SqlFunction> functions) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The first refusal throws; functions registered before it stay registered on the connection.
    for (const SqlFunction& f : functions)
        if (sqlite3_create_function_v2(db, f.name, f.argc, flags, nullptr, f.function, f.step,
                                       f.final, nullptr) != SQLITE_OK)
            throw DatabaseError(
                QStringLiteral("Não foi possível registrar a função %1: %2")
                    .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace kovrel::db::oracle
