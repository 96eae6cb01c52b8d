#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Oracle NUMBER values as SQLite holds them (64-bit integer or double),
// with Oracle's text forms: TO_CHAR without and with a format model,
// TO_NUMBER, ROUND and TRUNC to decimal places. Doubles are read to 15
// significant digits, as a decimal database would have kept them. The
// session is American: '.' decimal point, ',' group separator.
namespace kovrel::db::oracle {

struct Number {
    bool isInteger = true;
    int64_t integer = 0;
    double real = 0;

    static Number of(int64_t v) { return Number{true, v, 0}; }
    // An integral double within 2^53 becomes an integer.
    static Number of(double v);
    double value() const { return isInteger ? static_cast<double>(integer) : real; }
};

// Oracle's numeric text: blanks around, sign, digits, '.', exponent.
bool parseNumber(std::string_view text, Number& out);

// TO_CHAR(n): "7", "1.5", ".5", "-.25".
std::string numberText(const Number& n);

// TO_CHAR(n, format): 9 0 , . G D FM S MI PR $ L. Raises DatabaseError
// (ORA-01481) for a model Oracle refuses (numbermodel.h).
std::string formatNumber(const Number& n, std::string_view format);

// TO_NUMBER(text, format): the text read against the model as Oracle
// reads it: blanks only around it, a sign and '$' only where the model
// has them, a group separator only where the model has a group mark (with
// a digit on each side), a point only when the model has one, and no more
// digits before and after the point than the model gives. Anything else
// raises DatabaseError ORA-01722; a model Oracle refuses, ORA-01481.
Number parseNumberFormat(std::string_view text, std::string_view format);

// ROUND(n, places) (half away from zero) and TRUNC(n, places); places may
// be negative (any int: beyond NUMBER's digits they keep n or give 0).
Number roundNumber(const Number& n, int places, bool truncate);

// +, - and * as Oracle's decimal NUMBER gives them: on the decimals the
// operands hold (a real read to 15 significant digits), exact, so 100 -
// 99.99 is .01; integers stay integers while they fit in 64 bits, other
// results are reals, rounded to 15 significant digits only where the
// exact result has more.
Number addNumbers(const Number& a, const Number& b);
Number subtractNumbers(const Number& a, const Number& b);
Number multiplyNumbers(const Number& a, const Number& b);
// MOD(a, b) on the decimals (MOD(5.5, 1.1) is 0): the sign of a; b = 0 gives a.
Number modNumbers(const Number& a, const Number& b);
// A computed double rounded to 15 significant digits; ORA-01426 beyond
// NUMBER's range.
Number roundedResult(double v);

// The decimal a NUMBER holds as units x 10^-places, for the common kind
// only: below 10^15 units with at most 9 places. False for any other.
bool shortUnits(const Number& n, int64_t& units, int& places);

// NUMBER holds magnitudes below 1e126: a value beyond raises ORA-01426
// (numeric overflow); one below 1e-130 is zero.
Number checkRange(const Number& n);

// SUM's running total, kept in decimal: every value is taken with its 15
// significant digits, so 0.1 + 0.2 - 0.3 totals 0. A total beyond the
// decimal's range continues in binary, rounded at the end.
class DecimalSum {
public:
    void add(const Number& n);
    Number total() const;
    // The total divided by `count` (AVG), to 15 significant digits.
    Number average(int64_t count) const;

private:
    __int128 units_ = 0; // the total times 10^scale_
    int scale_ = 0;
    bool exact_ = true;
    bool real_ = false; // a real was added: the total is a real too
    double approximate_ = 0;
};

} // namespace kovrel::db::oracle
