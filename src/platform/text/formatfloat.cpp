/*
 * Implements FormatFloat masks and FloatToStrF. A mask is split at unquoted ';' into sections, the
 * raw value's sign picks one, scanSection counts its placeholders, formatDigits rounds the
 * shortened digits to what that section can show, and applySection walks the section again writing
 * digits, separators, literals and exponent. FloatToStrF clamps its arguments and hands the work
 * to the floattext builders, falling back to the general format when the integer digits exceed the
 * precision.
 */
#include "text/floatdecimal.h"
#include "text/floattext.h"
#include "text/format.h"

#include <algorithm>
#include <vector>

namespace kovrel::text {

using detail::FloatDecimal;
using detail::floatToDecimal;

namespace {

// A double carries 17 significant decimal digits.
constexpr int kMaxPrecision = 17;

// The sections of a mask, split at ';' outside quotes.
std::vector<QStringView> splitSections(QStringView mask) {
    // At least one section always results; an unclosed quote hides every ';' after it.
    std::vector<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.push_back(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(mask.mid(start));
    return sections;
}

struct SectionInfo {
    int digitCount = 0;    // '0' and '#' placeholders
    int decimalIndex = -1; // placeholders before the decimal point
    int forcedInt = 0;     // integer positions shown even when zero
    int forcedFrac = 0;    // decimals shown even when zero
    bool thousands = false;
    bool scientific = false;
};

SectionInfo scanSection(QStringView s) {
    SectionInfo info;
    int firstZero = -1;
    int lastZero = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = s.indexOf(c, i + 1);
            i = end < 0 ? s.size() : end;
        } else if (c == u',') {
            info.thousands = true;
        } else if (c == u'.') {
            if (info.decimalIndex < 0)
                info.decimalIndex = info.digitCount;
        } else if (c == u'e' || c == u'E') {
            // 'E' counts as an exponent only when a sign follows; the sign and exponent zeros are
            // skipped, and --i offsets the loop's ++i. Without a sign the letter is ignored here
            // and applySection copies it as text.
            if (i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')) {
                info.scientific = true;
                i += 2;
                while (i < s.size() && s[i] == u'0')
                    ++i;
                --i;
            }
        } else if (c == u'#') {
            ++info.digitCount;
        } else if (c == u'0') {
            if (firstZero < 0)
                firstZero = info.digitCount;
            lastZero = info.digitCount + 1;
            ++info.digitCount;
        }
    }
    if (info.decimalIndex < 0)
        info.decimalIndex = info.digitCount;
    // Every placeholder between the first and last zero is forced, '#' included: "#,##0.00" has
    // firstZero 3, lastZero 6 and decimalIndex 4, so forcedInt 1 and forcedFrac 2.
    if (firstZero >= 0) {
        info.forcedInt = std::max(0, info.decimalIndex - firstZero);
        info.forcedFrac = std::max(0, lastZero - info.decimalIndex);
    }
    return info;
}

// Writes the section with the value's digits in its placeholders.
QString applySection(QStringView s, const SectionInfo& info, const FloatDecimal& d, int sciExponent,
                     const FormatSettings& fs) {
    const int n = int(d.digits.size());
    const int e = d.exponent;
    QString intText;
    for (int i = 0; i < e; ++i)
        intText.append(QLatin1Char(i < n ? d.digits[size_t(i)] : '0'));
    // The left padding is what makes 0.5 under "0.00" print a leading zero; with forcedInt 0,
    // "#.##" prints ",5" with a comma separator.
    while (intText.size() < info.forcedInt)
        intText.prepend(QLatin1Char('0'));
    QString fracText;
    for (int i = std::min(e, 0); i < 0; ++i)
        fracText.append(QLatin1Char('0'));
    for (int i = std::max(e, 0); i < n; ++i)
        fracText.append(QLatin1Char(d.digits[size_t(i)]));
    while (fracText.size() < info.forcedFrac)
        fracText.append(QLatin1Char('0'));

    const int intLen = int(intText.size());
    QString out;
    auto putIntDigit = [&](int position) { // position 1 = units
        // Positions count from the units; a separator follows positions 4, 7, 10 and so on, so
        // "1234567" becomes "1.234.567".
        out.append(intText[intLen - position]);
        if (info.thousands && position > 1 && (position - 1) % 3 == 0)
            out.append(fs.thousandSeparator);
    };
    bool decimalWritten = false;
    int placeholder = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'0' || c == u'#') {
            const int position = info.decimalIndex - placeholder;
            // The first placeholder also writes every integer digit the mask has no place for: "0"
            // with 123 writes "12" here, then "3"; when the first placeholder is a decimal one,
            // all integer digits come out there.
            if (placeholder == 0) {
                for (int q = intLen; q > std::max(position, 0); --q)
                    putIntDigit(q);
            }
            if (position >= 1) {
                if (position <= intLen)
                    putIntDigit(position);
            } else {
                // Position 0 is the first decimal (f = 1). The separator is written only with the
                // first decimal digit that exists, so "0.##" with 2 prints "2".
                const int f = 1 - position;
                if (f <= fracText.size()) {
                    if (!decimalWritten) {
                        out.append(fs.decimalSeparator);
                        decimalWritten = true;
                    }
                    out.append(fracText[f - 1]);
                }
            }
            ++placeholder;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype end = s.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
            // section.
            out.append(s.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u',' || c == u'.') {
            // Separators come from the digits' positions.
        } else if ((c == u'e' || c == u'E') && info.scientific && i + 1 < s.size() &&
                   (s[i + 1] == u'+' || s[i + 1] == u'-')) {
            const bool plus = s[i + 1] == u'+';
            qsizetype j = i + 2;
            int zeros = 0;
            while (j < s.size() && s[j] == u'0') {
                ++zeros;
                ++j;
            }
            out.append(c);
            // A negative exponent always shows '-'; '+' appears only when the mask asks for it,
            // and the zeros after the sign set the minimum width: "E+00" with 3 gives "E+03".
            if (sciExponent < 0)
                out.append(QLatin1Char('-'));
            else if (plus)
                out.append(QLatin1Char('+'));
            QString exp = QString::number(std::abs(sciExponent));
            while (exp.size() < zeros)
                exp.prepend(QLatin1Char('0'));
            out.append(exp);
            i = j - 1;
        } else {
            out.append(c);
        }
    }
    return out;
}

// The mask applied to the value's shortened digits; `sign` is the value's
// sign (-1, 0, 1).
QString formatDigits(const QString& mask, FloatDecimal d, int sign, const FormatSettings& fs) {
    if (d.nan || d.infinite)
        return detail::specialText(d);

    const std::vector<QStringView> sections = splitSections(mask);
    auto section = [&](size_t index) -> QStringView {
        // A missing or empty section falls back to the first, so "0.00;;" formats zero with
        // "0.00".
        return index < sections.size() && !sections[index].isEmpty() ? sections[index]
                                                                     : sections[0];
    };
    // The section follows the raw value's sign, so -0.001 under "0.00;(0.00)" prints "(0.00)"
    // though it rounds to zero.
    const size_t chosen = sign > 0 ? 0 : sign < 0 ? 1 : 2;
    const QStringView text = section(chosen);
    const SectionInfo info = scanSection(text);

    int sciExponent = 0;
    if (info.scientific) {
        // Rounds to as many significant digits as placeholders, then moves the point after
        // decimalIndex digits: 1234.5 under "0.00E+00" becomes "123" with exponent 4, so
        // sciExponent 3 and the text "1.23E+03".
        detail::roundDecimal(d, std::max(info.digitCount, 1), 999);
        if (!d.isZero()) {
            sciExponent = d.exponent - info.decimalIndex;
            d.exponent = info.decimalIndex;
        }
    } else {
        // Other sections round to their count of decimal placeholders, 2 for "#,##0.00", and never
        // past 17 significant digits.
        detail::roundDecimal(d, 17, info.digitCount - info.decimalIndex);
    }
    QString out = applySection(text, info, d, sciExponent, fs);
    // A negative value written with the positive section carries a minus
    // sign, even when its digits round to zero ("-0,00").
    if (sign < 0 && (chosen != 1 || sections.size() < 2 || sections[1].isEmpty()))
        out.prepend(QLatin1Char('-'));
    return out;
}

template <class Float> int signOf(Float value) {
    // NaN compares false both ways and gets 0.
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

} // namespace

QString floatToStrF(double value, FloatFormat format, int precision, int digits,
                    const FormatSettings& fs) {
    precision = std::clamp(precision, 1, kMaxPrecision);
    switch (format) {
    case FloatFormat::General:
        return detail::generalText(value, precision, fs);
    case FloatFormat::Exponent:
        return detail::exponentText(value, detail::DecimalSource::Shortened, precision, digits, fs);
    case FloatFormat::Fixed:
    case FloatFormat::Number:
    case FloatFormat::Currency: {
        // Rounded to the significant digits first, then to the decimals;
        // too many integer digits for the precision give the general format.
        digits = std::clamp(digits, 0, 18);
        FloatDecimal d = floatToDecimal(value, detail::DecimalSource::Shortened, precision, 9999);
        // 1e20 with precision 15 has exponent 21, so it prints "1E20".
        if (d.exponent > precision)
            return detail::generalText(value, precision, fs);
        // The second rounding keeps both limits: 1234.5678 with precision 6 is first "123457"
        // (1234.57), and keep = min(6, 4+2) leaves it, giving "1234.57".
        detail::roundDecimal(d, precision, digits);
        return detail::fixedText(d, format, digits, fs);
    }
    }
    // Reached only for a value outside the enum; the result is empty.
    return {};
}

QString floatToStr(double value, const FormatSettings& fs) {
    return detail::generalText(value, 15, fs);
}

QString formatFloat(const QString& mask, double value, const FormatSettings& fs) {
    if (mask.isEmpty())
        return floatToStr(value, fs);
    // The shortened digits first, then the placeholders' rounding.
    return formatDigits(mask, floatToDecimal(value, detail::DecimalSource::Shortened),
                        signOf(value), fs);
}

QString formatFloatExtended(const QString& mask, long double value, const FormatSettings& fs) {
    if (mask.isEmpty())
        return floatToStr(static_cast<double>(value), fs);
    return formatDigits(mask, detail::extendedToDecimal(value, detail::DecimalSource::Shortened),
                        signOf(value), fs);
}

} // namespace kovrel::text
