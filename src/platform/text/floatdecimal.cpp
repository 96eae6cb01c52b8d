/*
 * Converts a double or long double into a sign, a digit run and a power of ten, and rounds that
 * run half away from zero by significant digits and decimals. The digits are read from
 * std::to_chars scientific text; the shortened source rounds them again to 17 through
 * roundDecimal.
 */
#include "text/floatdecimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kovrel::text::detail {

namespace {

// Zero has one form, no digits and exponent 0, which isZero and the digit splitters rely on.
void trimZeros(FloatDecimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

template <class Float> FloatDecimal toDecimal(Float value, DecimalSource source) {
    FloatDecimal d;
    // signbit is set for -0 and negative NaN, so a negative zero reaches the formatters with
    // negative true.
    d.negative = std::signbit(value);
    if (std::isnan(value)) {
        d.nan = true;
        return d;
    }
    if (std::isinf(value)) {
        d.infinite = true;
        return d;
    }
    if (value == 0)
        return d;
    // Exact: 40 significant digits tell an exact tie from a value just
    // beside it. Shortened: 19 digits to nearest, then 17 half up.
    const int significant = source == DecimalSource::Exact ? 40 : 19;
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value),
                                      std::chars_format::scientific, significant - 1);
    *result.ptr = '\0';
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    // The text is d.ddd×10^x while FloatDecimal holds 0.dddd×10^(x+1): "1.25e+02" becomes digits
    // "125", exponent 3.
    d.exponent = std::atoi(p + 1) + 1;
    trimZeros(d);
    if (source == DecimalSource::Shortened)
        roundDecimal(d, 17, 9999);
    return d;
}

} // namespace

FloatDecimal floatToDecimal(double value, DecimalSource source) {
    return toDecimal(value, source);
}

FloatDecimal extendedToDecimal(long double value, DecimalSource source) {
    return toDecimal(value, source);
}

void roundDecimal(FloatDecimal& d, int precision, int decimals) {
    if (d.nan || d.infinite || d.digits.empty())
        return;
    // exponent+decimals counts the digits left of the last kept place: 0.125 (digits "125",
    // exponent 0) with 2 decimals keeps 2, sees '5' and gives "13". A negative keep means the
    // value is below half a unit of that place, as 0.004 with 0 decimals.
    const long keep = std::min<long>(std::max(precision, 1), long(d.exponent) + decimals);
    if (keep < 0) {
        d.digits.clear();
    } else if (size_t(keep) < d.digits.size()) {
        const bool up = d.digits[size_t(keep)] >= '5';
        d.digits.resize(size_t(keep));
        if (up) {
            size_t i = size_t(keep);
            // Nines carry: 0.996 with 2 decimals keeps "99", drops both, and with none left
            // becomes "1" one place up, which is 1.
            while (i > 0 && d.digits[i - 1] == '9')
                --i;
            d.digits.resize(i);
            if (i > 0) {
                ++d.digits[i - 1];
            } else {
                d.digits.assign(1, '1');
                ++d.exponent;
            }
        }
    }
    trimZeros(d);
}

FloatDecimal floatToDecimal(double value, DecimalSource source, int precision, int decimals) {
    FloatDecimal d = floatToDecimal(value, source);
    roundDecimal(d, precision, decimals);
    return d;
}

QString groupThousands(const QString& digits, QChar separator) {
    if (digits.size() <= 3 || separator.isNull())
        return digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes before each group of three counted from the right: "1234567" becomes
        // "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out.append(separator);
        out.append(digits[i]);
    }
    return out;
}

QString specialText(const FloatDecimal& d) {
    if (d.nan)
        return QStringLiteral("NAN");
    return d.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace kovrel::text::detail
