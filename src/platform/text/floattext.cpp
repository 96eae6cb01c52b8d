/*
 * Builds the General, Exponent, Fixed, Number and Currency texts from a FloatDecimal. splitDigits
 * lays the digits out as integer and fraction strings, exponentDigits writes a signed exponent,
 * and currencyText places the currency string and the minus sign by the settings' two format
 * codes. fixedText expects a decimal already rounded to its decimals, because splitDigits only
 * truncates or pads.
 */
#include "text/floattext.h"

#include <algorithm>

namespace kovrel::text {

using detail::FloatDecimal;
using detail::floatToDecimal;
using detail::groupThousands;

namespace {

// Integer and fraction digits of a decimal, the fraction exactly `decimals`
// long (padded with zeros), or as long as the digits when decimals < 0.
struct Parts {
    QString integer;
    QString fraction;
};

Parts splitDigits(const FloatDecimal& d, int decimals) {
    Parts p;
    const int n = int(d.digits.size());
    const int e = d.exponent;
    if (e > 0) {
        // Integer places past the stored digits are zeros: digits "125" with exponent 5 give
        // "12500".
        for (int i = 0; i < e; ++i)
            p.integer.append(QLatin1Char(i < n ? d.digits[size_t(i)] : '0'));
    }
    if (p.integer.isEmpty())
        p.integer = QStringLiteral("0");
    // A negative exponent puts that many zeros right after the point: digits "5" with exponent -2
    // give fraction "005".
    for (int i = std::min(e, 0); i < 0; ++i)
        p.fraction.append(QLatin1Char('0'));
    for (int i = std::max(e, 0); i < n; ++i)
        p.fraction.append(QLatin1Char(d.digits[size_t(i)]));
    if (decimals >= 0) {
        // Cuts without rounding; callers round first.
        if (p.fraction.size() > decimals)
            p.fraction.truncate(decimals);
        while (p.fraction.size() < decimals)
            p.fraction.append(QLatin1Char('0'));
    }
    return p;
}

QString exponentDigits(int exp, int minDigits, bool plusSign) {
    QString s;
    if (exp < 0)
        s.append(QLatin1Char('-'));
    else if (plusSign)
        s.append(QLatin1Char('+'));
    QString digits = QString::number(std::abs(exp));
    // -3 with minDigits 2 gives "-03".
    while (digits.size() < minDigits)
        digits.prepend(QLatin1Char('0'));
    return s + digits;
}

QString currencyText(const QString& amount, bool negative, const FormatSettings& fs) {
    const QString& c = fs.currencyString;
    if (!negative) {
        switch (fs.currencyFormat) {
        case 0:
            return c + amount;
        case 1:
            return amount + c;
        case 3:
            return amount + u' ' + c;
        // Codes other than 0, 1 and 3 put the currency string first, then a space, then the
        // amount.
        default:
            return c + u' ' + amount;
        }
    }
    switch (fs.negCurrFormat) {
    case 0:
        return u'(' + c + amount + u')';
    case 1:
        return u'-' + c + amount;
    case 2:
        return c + u'-' + amount;
    case 3:
        return c + amount + u'-';
    case 4:
        return u'(' + amount + c + u')';
    case 5:
        return u'-' + amount + c;
    case 6:
        return amount + u'-' + c;
    case 7:
        return amount + c + u'-';
    case 8:
        return u'-' + amount + u' ' + c;
    case 9:
        return u'-' + c + u' ' + amount;
    case 10:
        return amount + u' ' + c + u'-';
    case 11:
        return c + u' ' + amount + u'-';
    case 12:
        return c + u' ' + u'-' + amount;
    case 13:
        return amount + u'-' + u' ' + c;
    case 14:
        return u'(' + c + u' ' + amount + u')';
    case 15:
        return u'(' + amount + u' ' + c + u')';
    // Codes above 15 fall back to a minus before the currency string, the form of code 1.
    default:
        return u'-' + c + amount;
    }
}

} // namespace

namespace detail {

QString generalText(double value, int precision, const FormatSettings& fs) {
    const FloatDecimal d = floatToDecimal(value, detail::DecimalSource::Shortened, precision, 9999);
    if (d.nan || d.infinite)
        return detail::specialText(d);
    // Zero, negative zero included, prints "0" with no sign.
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out.append(QLatin1Char('-'));
    // Scientific when there are more integer digits than the precision or the value is below
    // 0.00001: 1e-5 (exponent -4) prints "0.00001", 1e-6 (exponent -5) prints "1E-6".
    if (d.exponent > precision || d.exponent < -4) {
        out.append(QLatin1Char(d.digits[0]));
        if (d.digits.size() > 1) {
            out.append(fs.decimalSeparator);
            out.append(QLatin1String(d.digits.data() + 1, qsizetype(d.digits.size() - 1)));
        }
        out.append(QLatin1Char('E'));
        // One less than the stored exponent, because one digit stands before the point; no padding
        // and no plus sign here.
        out.append(exponentDigits(d.exponent - 1, 0, false));
        return out;
    }
    const Parts p = splitDigits(d, -1);
    out.append(p.integer);
    if (!p.fraction.isEmpty()) {
        out.append(fs.decimalSeparator);
        out.append(p.fraction);
    }
    return out;
}

QString exponentText(double value, DecimalSource source, int precision, int digits,
                     const FormatSettings& fs) {
    const FloatDecimal d = floatToDecimal(value, source, precision, 9999);
    if (d.nan || d.infinite)
        return detail::specialText(d);
    QString out;
    if (d.negative && !d.isZero())
        out.append(QLatin1Char('-'));
    std::string all = d.digits;
    if (all.empty())
        all.push_back('0');
    // The mantissa has exactly precision digits, padded with zeros: 1.5 with precision 4 and 2
    // exponent digits gives "1.500E+00".
    all.resize(size_t(std::max(precision, 1)), '0');
    out.append(QLatin1Char(all[0]));
    if (all.size() > 1) {
        out.append(fs.decimalSeparator);
        out.append(QLatin1String(all.data() + 1, qsizetype(all.size() - 1)));
    }
    out.append(QLatin1Char('E'));
    // Zero shows exponent 0; the exponent always carries a sign and is padded to at most 4 digits.
    out.append(exponentDigits(d.isZero() ? 0 : d.exponent - 1, std::clamp(digits, 0, 4), true));
    return out;
}

QString fixedText(const FloatDecimal& d, FloatFormat format, int digits, const FormatSettings& fs) {
    if (d.nan || d.infinite)
        return detail::specialText(d);
    const Parts p = splitDigits(d, digits);
    QString amount =
        format == FloatFormat::Fixed ? p.integer : groupThousands(p.integer, fs.thousandSeparator);
    if (digits > 0) {
        amount.append(fs.decimalSeparator);
        amount.append(p.fraction);
    }
    // A value that rounded to zero loses its minus sign.
    const bool negative = d.negative && !d.isZero();
    if (format == FloatFormat::Currency)
        return currencyText(amount, negative, fs);
    return negative ? u'-' + amount : amount;
}

} // namespace detail

} // namespace kovrel::text
