/*
 * Implements NUMBER values held as Number, either an int64 or a double: parsing, text and
 * format-model output, rounding, arithmetic and running sums. Exact digit work goes through
 * Decimal, which holds a sign, the significant digits and a point position. toDecimal and
 * fromDecimal convert to and from it, and roundDecimal, integerDigits and fractionDigits operate
 * on it. Arithmetic on reals first reads both operands as 128-bit scaled integers, so sums and
 * products are exact decimals, and falls back to double math rounded to 15 significant digits.
 * DecimalSum keeps such a scaled total across many values, with a double beside it for when
 * exactness is lost.
 */
#include "db/oracle/number.h"

#include "db/common/errors.h"
#include "db/oracle/numbermodel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace kovrel::db::oracle {

namespace {

[[noreturn]] void oraFail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

// A decimal value: 0.<digits> x 10^point, digits without leading or
// trailing zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // For example, 0.125 is digits 125 with point 0, 12.5 is 125 with point 2, and 0.0125 is 125
    // with point -1.
    int point = 0;
};

// Dropping leading zeros moves the point: "0012" with point 4 becomes "12" with point 2. Dropping
// trailing zeros leaves it. Zero gets one form, point 0 and not negative.
void normalise(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

Decimal toDecimal(const Number& n) {
    Decimal d;
    if (n.isInteger) {
        d.negative = n.integer < 0;
        // Negating in unsigned arithmetic gives the magnitude of INT64_MIN too.
        const uint64_t magnitude =
            d.negative ? 0 - static_cast<uint64_t>(n.integer) : static_cast<uint64_t>(n.integer);
        d.digits = std::to_string(magnitude);
        d.point = static_cast<int>(d.digits.size());
    } else {
        char buf[64];
        // One digit before the point and 14 after. For 0.1 this gives 1.00000000000000e-01, so the
        // digits are 1 with point -1+1 = 0.
        std::snprintf(buf, sizeof buf, "%.14e", n.real); // 15 significant digits
        const char* p = buf;
        if (*p == '-') {
            d.negative = true;
            ++p;
        }
        while (*p && *p != 'e') {
            if (*p != '.')
                d.digits += *p;
            ++p;
        }
        d.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    }
    normalise(d);
    return d;
}

Number fromDecimal(const Decimal& d) {
    if (d.digits.empty())
        return Number::of(int64_t{0});
    // Becomes an integer when nothing follows the point and at most 18 digits precede it, so it
    // fits int64. Digits short of the point count as zeros, so "12" with point 4 gives 1200.
    if (d.point >= static_cast<int>(d.digits.size()) && d.point <= 18) {
        int64_t v = 0;
        for (int k = 0; k < d.point; ++k)
            v = v * 10 + (k < static_cast<int>(d.digits.size()) ? d.digits[k] - '0' : 0);
        return Number::of(d.negative ? -v : v);
    }
    std::string text = d.negative ? "-0." : "0.";
    text += d.digits;
    text += "e" + std::to_string(d.point);
    // The rest goes through text to strtod. Number::of may still turn an integral result into an
    // integer.
    return Number::of(std::strtod(text.c_str(), nullptr));
}

// Rounds (or cuts) to `places` digits after the point.
void roundDecimal(Decimal& d, int places, bool truncate) {
    // keep is how many digits survive. Take 2.345 (2345, point 1) with places 2: keep is 3, the
    // next digit is 5, so it rounds up to 2.35. A carry through nines grows the number: 9.96 with
    // places 1 becomes 10. With 0.6 and places 0, keep is 0 and the result is 1.
    const int keep = d.point + places;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        normalise(d);
        return;
    }
    // Truncation never rounds up. A negative keep means every digit lies beyond the kept places,
    // so the value becomes zero.
    const bool up = !truncate && d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int k = keep - 1;
        while (k >= 0 && d.digits[k] == '9')
            d.digits[k--] = '0';
        if (k < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[k];
        }
    }
    normalise(d);
}

// The digits before the point ("" for a value below one) and after it.
std::string integerDigits(const Decimal& d) {
    std::string s;
    for (int k = 0; k < d.point; ++k)
        s += k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    return s;
}
std::string fractionDigits(const Decimal& d) {
    std::string s;
    for (int k = d.point; k < static_cast<int>(d.digits.size()); ++k)
        s += k < 0 ? '0' : d.digits[k];
    return s;
}

} // namespace

Number Number::of(double v) {
    // Finite integral doubles below 2^53 in magnitude, where every integer is exact, become
    // integers. Anything else stays real.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
        return Number{true, static_cast<int64_t>(v), 0};
    return Number{false, 0, v};
}

// Surrounding whitespace is trimmed. The grammar is an optional sign, digits with at most one
// point, then an exponent that needs a preceding digit and something after its optional sign. ".5"
// and "5." parse, but ".", "1e" and "1e+" do not.
bool parseNumber(std::string_view text, Number& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    const std::string_view t = text.substr(b, e - b);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digits = false, point = false, exponent = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            if (i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-'))
                ++i;
            if (i + 1 >= t.size())
                return false;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    const std::string s(t);
    // Plain texts of at most 18 characters go through strtoll and stay exact. All others go
    // through strtod, where Number::of makes "1e3" or "2.0" integers again.
    if (!point && !exponent && s.size() <= 18) {
        out = Number::of(static_cast<int64_t>(std::strtoll(s.c_str(), nullptr, 10)));
        return true;
    }
    out = Number::of(std::strtod(s.c_str(), nullptr));
    return true;
}

// Integers print as they are and infinities as Oracle's texts. Other values print in plain decimal
// up to 40 characters. 1e50 would need 51, so it prints as 1E+50.
std::string numberText(const Number& n) {
    if (n.isInteger)
        return std::to_string(n.integer);
    if (!std::isfinite(n.real))
        return n.real > 0 ? "~" : (n.real < 0 ? "-~" : "NaN"); // Oracle's infinity texts
    const Decimal d = toDecimal(n);
    if (d.digits.empty())
        return "0";
    std::string s = d.negative ? "-" : "";
    const std::string in = integerDigits(d), fr = fractionDigits(d);
    std::string plain = s + in + (fr.empty() ? "" : "." + fr);
    if (plain.size() <= 40)
        return plain;
    // Scientific form for what does not fit in 40 characters.
    std::string m = s + d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        m += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%+03d", d.point - 1);
    return m + exp;
}

// Rounds to the model's fraction positions first. Then it fills the integer positions from the
// right: digits first, then zeros at or right of the first '0' in the pattern, then blanks. 42 in
// "09,999" gives "00,042", and in "9,999" gives "   42". Too many integer digits give '#' repeated
// one more time than the format's length.
std::string formatNumber(const Number& n, std::string_view format) {
    const NumberModel m = parseNumberModel(format);
    using Sign = NumberModel::Sign;
    const bool fill = m.fill, leadingSign = m.sign == Sign::Leading,
               trailingSign = m.sign == Sign::Trailing, minusSuffix = m.sign == Sign::Minus,
               brackets = m.sign == Sign::Brackets, currency = m.currency, afterPoint = m.point;
    const std::string& intPattern = m.integer;
    const std::string& fracPattern = m.fraction;
    Decimal d = toDecimal(n);
    roundDecimal(d, static_cast<int>(fracPattern.size()), false);
    std::string digits = integerDigits(d);
    const bool negative = d.negative;
    int positions = 0;
    for (char c : intPattern)
        positions += c != ',';
    if (static_cast<int>(digits.size()) > positions)
        return std::string(format.size() + 1, '#');
    // A zero value without fraction positions still shows one digit.
    if (digits.empty() && fracPattern.empty() && positions > 0)
        digits = "0";
    const size_t zeroFrom = intPattern.find('0');
    std::string integer;
    int k = static_cast<int>(digits.size()) - 1;
    bool anyDigit = false;
    for (int p = static_cast<int>(intPattern.size()) - 1; p >= 0; --p) {
        const char c = intPattern[p];
        if (c == ',') {
            // A group mark shows only between digits that are shown.
            const bool more =
                k >= 0 || (zeroFrom != std::string::npos && static_cast<size_t>(p) > zeroFrom);
            // A group mark left of every shown digit becomes a blank.
            integer.insert(integer.begin(), more && anyDigit ? ',' : ' ');
            continue;
        }
        if (k >= 0) {
            integer.insert(integer.begin(), digits[k--]);
            anyDigit = true;
        } else if (zeroFrom != std::string::npos && static_cast<size_t>(p) >= zeroFrom) {
            integer.insert(integer.begin(), '0');
            anyDigit = true;
        } else {
            integer.insert(integer.begin(), ' ');
        }
    }
    std::string fraction = fractionDigits(d);
    // The fraction is padded with zeros to the pattern's length; rounding has already limited its
    // length.
    fraction.resize(fracPattern.size(), '0');
    if (!fill) {
        // Fill mode off: trailing zeros at '9' positions go.
        size_t keep = fraction.size();
        while (keep > 0 && fraction[keep - 1] == '0' && fracPattern[keep - 1] == '9')
            --keep;
        fraction.resize(keep);
    }
    // The digits, then the sign and currency directly in front of them.
    size_t firstShown = integer.find_first_not_of(' ');
    std::string pad =
        integer.substr(0, firstShown == std::string::npos ? integer.size() : firstShown);
    std::string body = firstShown == std::string::npos ? std::string() : integer.substr(firstShown);
    if (afterPoint)
        body += "." + fraction;
    if (currency)
        body = "$" + body;
    // Exactly one sign placement applies, chosen by the model. A positive value's sign is a blank
    // only in fill mode, which also keeps the leading blanks in pad.
    if (leadingSign)
        body = (negative ? "-" : "+") + body;
    else if (trailingSign)
        body += negative ? "-" : "+";
    else if (minusSuffix)
        body += negative ? "-" : (fill ? " " : "");
    else if (brackets)
        body = negative ? "<" + body + ">" : (fill ? " " + body + " " : body);
    else
        body = (negative ? "-" : (fill ? " " : "")) + body;
    return fill ? pad + body : body;
}

namespace {

[[noreturn]] void invalidNumber() {
    oraFail("ORA-01722: invalid number");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// For each group mark of the model's integer part, how many digit
// positions stand to its right.
std::set<size_t> groupPlaces(const std::string& integer) {
    std::set<size_t> places;
    size_t digits = 0;
    for (auto c = integer.rbegin(); c != integer.rend(); ++c) {
        if (*c == ',')
            places.insert(digits);
        else
            ++digits;
    }
    return places;
}

} // namespace

// Reads text by the same models formatNumber writes. The front is trimmed first. For MI, the last
// character is checked before the back is trimmed, so a positive value's trailing blank still
// marks that place. Then the sign is read by the model: at the front, at the back, or as <...>.
// Then an optional '$', then a point only if the model has one.
Number parseNumberFormat(std::string_view text, std::string_view format) {
    const NumberModel m = parseNumberModel(format);
    using Sign = NumberModel::Sign;
    std::string_view t = text;
    auto trimFront = [&t] {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
    };
    auto trimBack = [&t] {
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
    };
    trimFront();
    bool negative = false;
    if (m.sign == Sign::Minus) {
        // MI's place is the last character: '-', or the blank of a positive value.
        if (t.empty() || (t.back() != '-' && t.back() != ' '))
            invalidNumber();
        negative = t.back() == '-';
        t.remove_suffix(1);
    }
    trimBack();
    auto signAt = [&](bool front) {
        const char c = t.empty() ? '\0' : (front ? t.front() : t.back());
        if (c != '+' && c != '-')
            return;
        negative = c == '-';
        front ? t.remove_prefix(1) : t.remove_suffix(1);
    };
    switch (m.sign) {
    case Sign::Default:
    case Sign::Leading:
        signAt(true);
        break;
    case Sign::Trailing:
        signAt(false);
        break;
    case Sign::Brackets:
        if (!t.empty() && t.front() == '<') {
            if (t.size() < 2 || t.back() != '>')
                invalidNumber();
            negative = true;
            t = t.substr(1, t.size() - 2);
        }
        break;
    case Sign::Minus:
        break;
    }
    if (m.currency && !t.empty() && t.front() == '$')
        t.remove_prefix(1);

    const size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? "" : t.substr(point + 1);
    if (point != std::string_view::npos && !m.point)
        invalidNumber();
    // Fraction digits may not outnumber the model's fraction positions.
    if (part.size() > m.fraction.size() || !std::all_of(part.begin(), part.end(), isDigit))
        invalidNumber();

    // The integer digits, each group separator where the model groups.
    const std::set<size_t> groups = groupPlaces(m.integer);
    std::string digits;
    // Each comma must sit between two digits, at a place the model groups, counted from the right.
    // With model "9,999", "1,234" passes, but "12,34" has two digits right of its comma and raises
    // ORA-01722.
    for (size_t k = whole.size(); k-- > 0;) {
        const char c = whole[k];
        if (isDigit(c)) {
            digits.insert(digits.begin(), c);
        } else if (c != ',' || k == 0 || k + 1 == whole.size() || !isDigit(whole[k - 1]) ||
                   !isDigit(whole[k + 1]) || !groups.count(digits.size())) {
            invalidNumber();
        }
    }
    const auto positions =
        std::count_if(m.integer.begin(), m.integer.end(), [](char c) { return c != ','; });
    // The integer digits may not exceed the model's digit positions, and a text with no digits at
    // all fails.
    if (static_cast<std::ptrdiff_t>(digits.size()) > positions || (digits.empty() && part.empty()))
        invalidNumber();

    if (digits.empty())
        digits = "0";
    if (!part.empty())
        digits += "." + std::string(part);
    Number n;
    // Once rebuilt as plain text, the digits parse to an integer or a real, and the sign is
    // applied to whichever is held.
    if (!parseNumber(digits, n))
        invalidNumber();
    if (negative) {
        if (n.isInteger)
            n.integer = -n.integer;
        else
            n.real = -n.real;
    }
    return n;
}

Number roundNumber(const Number& n, int places, bool truncate) {
    // Integers rounded to zero or more places, and infinities, come back unchanged.
    if (n.isInteger && places >= 0)
        return n;
    if (!n.isInteger && !std::isfinite(n.real))
        return n;
    // Beyond every digit a NUMBER has: n itself, or zero.
    constexpr int beyond = 200;
    if (places > beyond)
        return n;
    if (places < -beyond)
        return Number::of(int64_t{0});
    // For example, 1234 with places -2 keeps "12" at point 4, giving the integer 1200.
    Decimal d = toDecimal(n);
    roundDecimal(d, places, truncate);
    return fromDecimal(d);
}

namespace {

// A double that is the nearest to a decimal of at most 15 digits with at
// most 9 of them after the point: that decimal, as mantissa x 10^-places.
// The common case, read without formatting text. `guess` is tried first
// (a column's values share their places); any places that round-trip
// give the same decimal.
bool shortDecimal(double v, int64_t& mantissa, int& places, int guess = 0) {
    // Tries places 0 to 9. For each, the value is scaled, rounded to the nearest integer, and
    // accepted when below 1e15 and dividing back gives exactly v. For 0.1, places 0 fails and
    // places 1 gives mantissa 1. The loop stops once the scaled value reaches 1e15, since more
    // places cannot fit.
    static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    auto fits = [&](int k) {
        const double scaled = std::nearbyint(v * powers[k]);
        if (std::fabs(scaled) >= 1e15 || scaled / powers[k] != v)
            return false;
        mantissa = static_cast<int64_t>(scaled);
        places = k;
        return true;
    };
    if (guess > 0 && guess < 10 && fits(guess))
        return true;
    for (int k = 0; k < 10; ++k) {
        if (fits(k))
            return true;
        if (std::fabs(v * powers[k]) >= 1e15)
            return false;
    }
    return false;
}

} // namespace

bool shortUnits(const Number& n, int64_t& units, int& places) {
    // Integers are accepted only below 10^15 in magnitude, the same digit limit shortDecimal
    // keeps.
    if (n.isInteger) {
        units = n.integer;
        places = 0;
        return units < 1000000000000000 && units > -1000000000000000;
    }
    return std::isfinite(n.real) && shortDecimal(n.real, units, places);
}

Number checkRange(const Number& n) {
    // Integers pass unchecked. NaN, infinities and reals of 1e126 or more throw. Reals below
    // 1e-130 become integer zero.
    if (n.isInteger)
        return n;
    const double magnitude = std::fabs(n.real);
    if (!std::isfinite(n.real) || magnitude >= 1e126)
        oraFail("ORA-01426: numeric overflow");
    if (magnitude < 1e-130)
        return Number::of(int64_t{0});
    return n;
}

// checkRange is called only for its errors. Values that are already short decimals stay as
// computed. Others take 15 significant digits via toDecimal, so 0.30000000000000004 becomes 0.3.
Number roundedResult(double v) {
    checkRange(Number{false, 0, v});
    if (std::fabs(v) < 1e-130)
        return Number::of(int64_t{0});
    int64_t mantissa;
    int places;
    if (shortDecimal(v, mantissa, places))
        return Number{false, 0, v};
    // Stays a real, as SQLite's own arithmetic on a real would.
    return Number{false, 0, fromDecimal(toDecimal(Number{false, 0, v})).value()};
}

namespace {

Number integerOrReal(bool overflowed, int64_t r, double real) {
    // On int64 overflow, the double result is used instead, through roundedResult.
    return overflowed ? roundedResult(real) : Number::of(r);
}

// Places beyond which a value is not read as units (its digits would not
// fit a 128-bit integer together with another operand's).
constexpr int maxPlaces = 30;

// On false, v is left partly scaled. Every caller stops using it then.
bool scaleUp(__int128& v, int places) {
    for (int k = 0; k < places; ++k)
        if (__builtin_mul_overflow(v, static_cast<__int128>(10), &v))
            return false;
    return true;
}

// The decimal a NUMBER holds as units x 10^-places: a real is the decimal
// of up to 15 significant digits it was made from. False when that does
// not fit (infinite, far beyond or below the units a total can hold).
bool asUnits(const Number& n, __int128& units, int& places, int guess = 0) {
    // Integers are read with places 0, and short decimals through shortDecimal. Otherwise the up
    // to 15 digits toDecimal gives become units. A value with its point beyond its digits, such as
    // 1.5e20 (15, point 21), is scaled up by 10^19 to places 0. More than 20 such places, or more
    // than maxPlaces after the point, gives false.
    places = 0;
    if (n.isInteger) {
        units = n.integer;
        return true;
    }
    if (!std::isfinite(n.real))
        return false;
    int64_t mantissa = 0;
    if (shortDecimal(n.real, mantissa, places, guess)) {
        units = mantissa;
        return true;
    }
    const Decimal d = toDecimal(n);
    units = 0;
    for (char c : d.digits)
        units = units * 10 + (c - '0');
    if (d.negative)
        units = -units;
    places = static_cast<int>(d.digits.size()) - d.point;
    if (places < 0) {
        if (-places > 20 || !scaleUp(units, -places))
            return false;
        places = 0;
    }
    return places <= maxPlaces;
}

Decimal decimalOfUnits(__int128 units, int places) {
    Decimal d;
    d.negative = units < 0;
    unsigned __int128 magnitude = d.negative ? 0 - static_cast<unsigned __int128>(units)
                                             : static_cast<unsigned __int128>(units);
    // The do-while yields "0" for zero, and normalise then empties it. For example, 1250 with
    // places 2 gives "125" at point 2, which is 12.5.
    do {
        d.digits.insert(d.digits.begin(),
                        static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    d.point = static_cast<int>(d.digits.size()) - places;
    normalise(d);
    return d;
}

// units x 10^-places as a real: the nearest double, to 15 significant
// digits where it has more.
Number realOfUnits(__int128 units, int places) {
    if (units == 0)
        return Number::of(int64_t{0});
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr __int128 exactLimit = __int128{1} << 53;
    if (units < exactLimit && units > -exactLimit && places <= 22)
        // Both exact doubles: one division rounds correctly.
        return Number{false, 0, static_cast<double>(units) / powers[places]};
    // Beyond the exact range, the digits are rounded to 15 significant digits. checkRange may then
    // throw or give zero.
    Decimal d = decimalOfUnits(units, places);
    if (static_cast<int>(d.digits.size()) > 15)
        roundDecimal(d, 15 - d.point, false);
    return checkRange(Number{false, 0, fromDecimal(d).value()});
}

// a op b on the operands' decimals, exact as Oracle's NUMBER is; in
// binary, rounded to 15 digits, only where the decimals do not fit.
Number decimalOperation(const Number& a, char op, const Number& b) {
    __int128 x = 0, y = 0, r = 0;
    int px = 0, py = 0;
    // The first operand's places serve as the guess for the second. A product multiplies the units
    // and adds the places, so 0.1*0.2 is 1*2 at places 2, which is 0.02. A sum aligns to the
    // larger places, so 0.1+0.25 is 10+25 at places 2, which is 0.35.
    if (asUnits(a, x, px) && asUnits(b, y, py, px)) {
        if (op == '*') {
            if (!__builtin_mul_overflow(x, y, &r))
                return realOfUnits(r, px + py);
        } else {
            const int places = std::max(px, py);
            if (scaleUp(x, places - px) && scaleUp(y, places - py) &&
                !(op == '+' ? __builtin_add_overflow(x, y, &r) : __builtin_sub_overflow(x, y, &r)))
                return realOfUnits(r, places);
        }
    }
    // Any failed read, scale or 128-bit overflow lands here, in double arithmetic through
    // roundedResult.
    const double v = op == '*' ? a.value() * b.value()
                               : (op == '+' ? a.value() + b.value() : a.value() - b.value());
    return roundedResult(v);
}

} // namespace

Number addNumbers(const Number& a, const Number& b) {
    // Two integers add in int64. On overflow the double sum is taken, and it stays real.
    if (a.isInteger && b.isInteger) {
        int64_t r;
        const bool o = __builtin_add_overflow(a.integer, b.integer, &r);
        return integerOrReal(o, r, a.value() + b.value());
    }
    return decimalOperation(a, '+', b);
}

Number subtractNumbers(const Number& a, const Number& b) {
    if (a.isInteger && b.isInteger) {
        int64_t r;
        const bool o = __builtin_sub_overflow(a.integer, b.integer, &r);
        return integerOrReal(o, r, a.value() - b.value());
    }
    return decimalOperation(a, '-', b);
}

Number multiplyNumbers(const Number& a, const Number& b) {
    if (a.isInteger && b.isInteger) {
        int64_t r;
        const bool o = __builtin_mul_overflow(a.integer, b.integer, &r);
        return integerOrReal(o, r, a.value() * b.value());
    }
    return decimalOperation(a, '*', b);
}

Number modNumbers(const Number& a, const Number& b) {
    // A zero divisor returns a unchanged.
    if (b.value() == 0)
        return a;
    if (a.isInteger && b.isInteger)
        return Number::of(b.integer == -1 ? int64_t{0} : a.integer % b.integer);
    __int128 x = 0, y = 0;
    int px = 0, py = 0;
    // Reals are aligned to the same places first. 5.5 mod 2 becomes 55 % 20 at places 1, which is
    // 15, giving 1.5.
    if (asUnits(a, x, px) && asUnits(b, y, py, px)) {
        const int places = std::max(px, py);
        if (scaleUp(x, places - px) && scaleUp(y, places - py))
            return realOfUnits(x % y, places);
    }
    return roundedResult(std::fmod(a.value(), b.value()));
}

void DecimalSum::add(const Number& n) {
    // The double total and the real flag are kept for every value. Once exact_ is false it never
    // returns to true.
    approximate_ += n.value();
    real_ = real_ || !n.isInteger;
    if (!exact_)
        return;
    // The value as units x 10^-places; the common cases first, inline, as
    // SUM takes every row.
    __int128 v = 0;
    int places = 0;
    int64_t mantissa = 0;
    if (n.isInteger) {
        v = n.integer;
    } else if (shortDecimal(n.real, mantissa, places, scale_)) {
        v = mantissa;
    } else if (!asUnits(n, v, places)) {
        exact_ = false;
        return;
    }
    // scale_ grows to the most places seen, scaling the running total to match. For example, after
    // adding 1, adding 0.25 turns units_ 1 into 100 at scale 2, then adds 25 for 125.
    if (places > scale_) {
        if (!scaleUp(units_, places - scale_)) {
            exact_ = false;
            return;
        }
        scale_ = places;
    }
    if (!scaleUp(v, scale_ - places) || __builtin_add_overflow(units_, v, &units_))
        exact_ = false;
}

Number DecimalSum::average(int64_t count) const {
    // An exact integral total that count divides gives an integer. Otherwise the division is done
    // in double, so a total of 10 with count 4 gives 2.5.
    if (!exact_)
        return roundedResult(approximate_ / static_cast<double>(count));
    const Number t = total();
    if (t.isInteger && t.integer % count == 0)
        return Number::of(t.integer / count);
    return roundedResult(t.value() / static_cast<double>(count));
}

Number DecimalSum::total() const {
    if (!exact_)
        return roundedResult(approximate_);
    Decimal d = decimalOfUnits(units_, scale_);
    // Integral totals keep every digit while they fit; others get 15.
    if (!real_ && d.point >= static_cast<int>(d.digits.size()) && d.point <= 18)
        return fromDecimal(d);
    if (static_cast<int>(d.digits.size()) > 15)
        roundDecimal(d, 15 - d.point, false);
    return checkRange(Number{false, 0, fromDecimal(d).value()});
}

} // namespace kovrel::db::oracle
