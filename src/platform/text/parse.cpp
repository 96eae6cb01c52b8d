/*
 * Converts text to floats and integers under strict grammars: blanks, an optional sign, ASCII
 * digits and nothing else. The float parser rewrites the text as a plain string with '.' as the
 * separator and passes it to strtod or strtold. The integer parser accumulates digits itself,
 * checking for overflow against the requested range. The try functions return false on bad input
 * and the others raise EConvertError; roundHalfEven rounds a double to qint64.
 */
#include "text/exception.h"
#include "text/format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace kovrel::text {

namespace {

// Only the space character counts as a blank, so a tab or newline makes the text invalid.
bool isBlank(QChar c) {
    return c == u' ';
}

// The original's text-to-float: blanks around, a sign, digits with the
// decimal separator, an optional exponent. Nothing else.
template <class Float>
bool parseFloat(const QString& text, Float& value, const FormatSettings& fs) {
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    // Rebuilt with '.' in place of fs.decimalSeparator, so "1,5" under the default settings
    // becomes "1.5".
    std::string c;
    c.reserve(size_t(n - i) + 1);
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        c.push_back(char(text[i++].unicode()));
    int mantissaDigits = 0;
    auto digits = [&](int& count) {
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            c.push_back(char(text[i++].unicode()));
            ++count;
        }
    };
    digits(mantissaDigits);
    if (i < n && text[i] == fs.decimalSeparator) {
        c.push_back('.');
        ++i;
        digits(mantissaDigits);
    }
    // At least one digit is needed on one side of the separator. "5," and ",5" parse, but ","
    // alone does not.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        c.push_back('e');
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            c.push_back(char(text[i++].unicode()));
        int expDigits = 0;
        digits(expDigits);
        // An exponent marker needs digits, so "1e" and "1e+" fail.
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    errno = 0;
    Float v;
    if constexpr (std::is_same_v<Float, long double>)
        v = std::strtold(c.c_str(), nullptr);
    else
        v = std::strtod(c.c_str(), nullptr);
    // Overflow to infinity rejects the text. A tiny value that underflows is still accepted with
    // whatever the conversion returned.
    if (errno == ERANGE && std::isinf(v))
        return false;
    value = v;
    return true;
}

// Val for integers: leading blanks, a sign, decimal digits or "$"/"0x"
// hexadecimal, nothing after; false when out of [min, max].
bool parseInt(const QString& text, qint64 min, qint64 max, qint64& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // Hex digits are still checked against the signed limit. For int, "$7FFFFFFF" parses but
    // "$FFFFFFFF" fails, and "-$10" gives -16.
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, a lone sign or a bare prefix fails. Trailing blanks are not skipped and fail as
    // non-digits.
    if (i >= n)
        return false;
    // For a negative value the allowed magnitude is -min, computed as -(min+1)+1 so that it fits:
    // 2147483648 for int.
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    quint64 acc = 0;
    for (; i < n; ++i) {
        const char16_t ch = text[i].unicode();
        int digit;
        if (ch >= u'0' && ch <= u'9')
            digit = ch - u'0';
        else if (base == 16 && ch >= u'a' && ch <= u'f')
            digit = ch - u'a' + 10;
        else if (base == 16 && ch >= u'A' && ch <= u'F')
            digit = ch - u'A' + 10;
        else
            return false;
        // Tests acc*base+digit > limit without overflowing. With limit 2147483647 and acc
        // 214748364, digit 7 passes ((2147483647-7)/10 = 214748364) and digit 8 fails (214748363).
        if (acc > (limit - quint64(digit)) / quint64(base))
            return false;
        acc = acc * quint64(base) + quint64(digit);
    }
    // For the most negative qint64, acc is 2^63, and negating it unsigned then converting gives
    // the minimum.
    value = negative ? qint64(-acc) : qint64(acc);
    return true;
}

[[noreturn]] void invalidInteger(const QString& text) {
    throw EConvertError::invalidInteger(text);
}

} // namespace

bool tryStrToFloat(const QString& text, double& value, const FormatSettings& fs) {
    return parseFloat(text, value, fs);
}

namespace {

template <class Float> Float readFloat(const QString& text, const FormatSettings& fs) {
    Float v = 0;
    if (!parseFloat(text, v, fs))
        throw EConvertError::invalidFloat(text);
    return v;
}

} // namespace

double strToFloat(const QString& text, const FormatSettings& fs) {
    return readFloat<double>(text, fs);
}

long double strToFloatExtended(const QString& text, const FormatSettings& fs) {
    return readFloat<long double>(text, fs);
}

// value is left untouched when the text is rejected.
bool tryStrToInt(const QString& text, int& value) {
    qint64 v = 0;
    if (!parseInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    value = int(v);
    return true;
}

int strToInt(const QString& text) {
    int v = 0;
    if (!tryStrToInt(text, v))
        invalidInteger(text);
    return v;
}

qint64 strToInt64(const QString& text) {
    qint64 v = 0;
    if (!parseInt(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), v))
        invalidInteger(text);
    return v;
}

qint64 roundHalfEven(double value) {
    // 2^63 is the first double beyond the 64-bit range.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    const double fl = std::floor(value);
    const double diff = value - fl;
    double r = fl;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(fl, 2.0) != 0))
        r = fl + 1;
    return qint64(r);
}

} // namespace kovrel::text
