// Oracle's numeric built-ins: decimal MOD and POWER with whole exponents,
// the others in binary to 15 digits; arguments outside a function's domain
// raise ORA-01428 instead of SQLite's NULL.

#include "db/oracle/numericfunctions.h"

#include "db/oracle/number.h"
#include "db/oracle/sqlvalues.h"

#include <cmath>
#include <sqlite3.h>

namespace kovrel::db::oracle {

namespace {

[[noreturn]] void outOfRange() {
    oraFail("ORA-01428: argument is out of range");
}

// MOD: the sign of the dividend; MOD(m, 0) is m.
void mod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, modNumbers(numberOf(argv[0]), numberOf(argv[1])));
}

// A whole exponent multiplies in decimal (POWER(1.1, 2) is 1.21); a
// negative base takes only whole exponents.
void power(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const Number base = numberOf(argv[0]), exponent = numberOf(argv[1]);
    const double e = exponent.value();
    const bool whole = e == std::trunc(e);
    if (base.value() < 0 && !whole)
        outOfRange();
    constexpr double decimalLimit = 1000;
    if (!whole || std::fabs(e) > decimalLimit)
        return resultNumber(ctx, roundedResult(std::pow(base.value(), e)));
    Number result = Number::of(int64_t{1}), factor = base;
    for (auto k = static_cast<int64_t>(std::fabs(e)); k > 0; k >>= 1) {
        if (k & 1)
            result = multiplyNumbers(result, factor);
        if (k > 1)
            factor = multiplyNumbers(factor, factor);
    }
    if (e < 0)
        result = roundedResult(1.0 / result.value());
    resultNumber(ctx, result);
}

void sqrtFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const double x = numberOf(argv[0]).value();
    if (x < 0)
        outOfRange();
    resultNumber(ctx, roundedResult(std::sqrt(x)));
}

void expFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, roundedResult(std::exp(numberOf(argv[0]).value())));
}

void lnFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const double x = numberOf(argv[0]).value();
    if (x <= 0)
        outOfRange();
    resultNumber(ctx, roundedResult(std::log(x)));
}

// LOG(base, x): a positive base other than 1, a positive x.
void logFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const double base = numberOf(argv[0]).value(), x = numberOf(argv[1]).value();
    if (base <= 0 || base == 1 || x <= 0)
        outOfRange();
    resultNumber(ctx, roundedResult(std::log(x) / std::log(base)));
}

} // namespace

void registerNumericFunctions(sqlite3* db) {
    registerSqlFunctions(db, {
                                 {"ora_mod", 2, guarded<mod>},
                                 {"ora_power", 2, guarded<power>},
                                 {"ora_sqrt", 1, guarded<sqrtFunction>},
                                 {"ora_exp", 1, guarded<expFunction>},
                                 {"ora_ln", 1, guarded<lnFunction>},
                                 {"ora_log", 2, guarded<logFunction>},
                             });
}

} // namespace kovrel::db::oracle
