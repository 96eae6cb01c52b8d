#pragma once

#include <QString>
#include <string>

namespace kovrel::text::detail {

// A double as decimal digits: the value is 0.digits x 10^exponent; no
// digits means zero. Every formatter of the original run-time library
// rounds the decimal value half away from zero; they differ in the digits
// they start from.
struct FloatDecimal {
    bool negative = false;
    bool nan = false;
    bool infinite = false;
    int exponent = 0;
    std::string digits; // '0'..'9', no trailing zeros

    bool isZero() const { return digits.empty() && !nan && !infinite; }
};

// Where the digits come from: the exact decimal value of the double (to
// 40 significant digits, enough to tell an exact tie from a value beside
// it), or the 17 digits that FormatFloat and FloatToStr start from (19
// digits rounded to nearest, then 17 rounded half up).
enum class DecimalSource { Exact, Shortened };
FloatDecimal floatToDecimal(double value, DecimalSource source);
// The same for an extended value: its own digits, never those of the
// nearest double.
FloatDecimal extendedToDecimal(long double value, DecimalSource source);
// Rounds half away from zero to at most `precision` significant digits
// and at most `decimals` decimals.
void roundDecimal(FloatDecimal& d, int precision, int decimals);
// Both steps at once.
FloatDecimal floatToDecimal(double value, DecimalSource source, int precision, int decimals);

// Inserts the thousands separator into a run of integer digits.
QString groupThousands(const QString& digits, QChar separator);

// "NAN", "INF" or "-INF" for values the formatters cannot show as digits.
QString specialText(const FloatDecimal& d);

} // namespace kovrel::text::detail
