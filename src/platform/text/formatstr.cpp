/*
 * Expands a printf-like template. Literal characters are copied and %% gives a percent sign. Each
 * other % starts a specifier [index:][-][width][.precision]type that takes arguments from the list
 * in order, and width or precision may be * to take the next integer argument. Each type checks
 * the variant it takes, builds its text, and that text is padded with spaces to the width. A
 * malformed specifier, a missing argument or an argument of the wrong kind raises EConvertError
 * naming the whole template.
 */
#include "text/exception.h"
#include "text/floattext.h"
#include "text/format.h"

#include <algorithm>
#include <vector>

namespace kovrel::text {

namespace {

// Widths and precisions beyond this are taken as a broken format rather
// than as a request for megabytes of blanks.
constexpr qint64 kMaxWidth = 1'000'000;

[[noreturn]] void invalidFormat(const QString& fmt) {
    throw EConvertError(
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

// Left-pads with zeros to minDigits and never truncates: "42" with 5 gives "00042", while "12345"
// with 3 stays "12345". Callers add any sign after padding, so the zeros sit between the sign and
// the digits.
QString padDigits(QString digits, int minDigits) {
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    return digits;
}

} // namespace

QString format(const QString& fmt, std::initializer_list<FormatArg> argList,
               const FormatSettings& fs) {
    // Copied into a vector so that an index specifier can move the cursor to any position.
    const std::vector<FormatArg> args(argList);
    QString out;
    out.reserve(fmt.size() + 16);
    size_t next = 0;

    // Returns the argument at the cursor and advances it. Running past the end is an invalid
    // format, including after an index beyond the list.
    auto takeArg = [&]() -> const FormatArg& {
        if (next >= args.size())
            invalidFormat(fmt);
        return args[next++];
    };
    // Star widths, star precisions and the integer types accept only the qint64 alternative. A
    // double or a string here throws rather than converting.
    auto takeInt = [&]() -> qint64 {
        const FormatArg& a = takeArg();
        if (!std::holds_alternative<qint64>(a))
            invalidFormat(fmt);
        return std::get<qint64>(a);
    };

    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out.append(c);
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            invalidFormat(fmt);
        if (fmt[i] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }

        // [index ":"] ["-"] [width] ["." precision] type
        auto readNumber = [&](bool& present) -> qint64 {
            // Reads either * (taking an integer argument, which may be negative) or a run of
            // digits. present tells the caller whether anything was read, since 0 is a valid
            // value.
            present = false;
            if (i < n && fmt[i] == u'*') {
                ++i;
                present = true;
                const qint64 v = takeInt();
                if (v > kMaxWidth || v < -kMaxWidth)
                    invalidFormat(fmt);
                return v;
            }
            qint64 v = 0;
            // isDigit also accepts non-ASCII decimal digits. The < 128 test keeps their code
            // points out of the arithmetic.
            while (i < n && fmt[i].isDigit() && fmt[i].unicode() < 128) {
                v = v * 10 + (fmt[i].unicode() - '0');
                if (v > kMaxWidth)
                    invalidFormat(fmt);
                ++i;
                present = true;
            }
            return v;
        };

        bool present = false;
        qint64 number = readNumber(present);
        // A number followed by a colon is an argument index, not a width. In "%1:5d" the 1 sets
        // the cursor and the 5 is then read as the width.
        if (present && i < n && fmt[i] == u':') {
            ++i;
            next = size_t(number);
            present = false;
        }
        bool left = false;
        // A minus is looked for only when no width has been read yet. So "%-5d" and "%1:-5d"
        // left-justify, while in "%5-d" the minus is taken as the type and fails.
        if (!present && i < n && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        if (!present)
            number = readNumber(present);
        qint64 width = present ? number : 0;
        // Only a * width can be negative. It means left-justify, so * with -8 acts like "-8".
        if (width < 0) {
            left = true;
            width = -width;
        }
        qint64 precision = -1;
        if (i < n && fmt[i] == u'.') {
            ++i;
            bool precPresent = false;
            precision = readNumber(precPresent);
            // A negative * precision counts as none. A "." with no digits gives precision 0.
            if (precision < 0)
                precision = -1;
        }
        if (i >= n)
            invalidFormat(fmt);
        const char16_t type = fmt[i].toUpper().unicode();
        ++i;

        QString piece;
        switch (type) {
        case u'D':
        case u'U':
        case u'X': {
            const qint64 v = takeInt();
            const int minDigits = precision < 0 ? 0 : int(precision);
            if (type == u'D') {
                // Negating in unsigned arithmetic keeps the minimum qint64 valid. For -7 with
                // precision 3 this gives "007" and then "-007".
                const QString digits = QString::number(v < 0 ? -quint64(v) : quint64(v));
                piece = padDigits(digits, minDigits);
                if (v < 0)
                    piece.prepend(u'-');
            } else if (type == u'U') {
                // U and X show a negative argument as its 64-bit two's complement, so -1 with %x
                // gives "FFFFFFFFFFFFFFFF".
                piece = padDigits(QString::number(quint64(v)), minDigits);
            } else {
                piece = padDigits(QString::number(quint64(v), 16).toUpper(), minDigits);
            }
            break;
        }
        case u'E':
        case u'F':
        case u'G':
        case u'N':
        case u'M': {
            const FormatArg& a = takeArg();
            if (!std::holds_alternative<double>(a))
                invalidFormat(fmt);
            const double v = std::get<double>(a);
            switch (type) {
            case u'E':
                // E uses precision 15 when none is given and clamps an explicit one into 1..17.
                piece = detail::exponentText(v, detail::DecimalSource::Exact,
                                             precision < 0 ? 15 : std::clamp(int(precision), 1, 17),
                                             3, fs);
                break;
            case u'G':
                piece = floatToStrF(v, FloatFormat::General, precision < 0 ? 15 : int(precision), 3,
                                    fs);
                break;
            default: {
                // One rounding of the exact value to the decimals.
                const int digits = std::min<int>(18, precision >= 0 ? int(precision)
                                                     : type == u'M' ? fs.currencyDecimals
                                                                    : 2);
                const detail::FloatDecimal d =
                    detail::floatToDecimal(v, detail::DecimalSource::Exact, 40, digits);
                const FloatFormat kind = type == u'F'   ? FloatFormat::Fixed
                                         : type == u'N' ? FloatFormat::Number
                                                        : FloatFormat::Currency;
                piece = detail::fixedText(d, kind, digits, fs);
                break;
            }
            }
            break;
        }
        case u'S': {
            const FormatArg& a = takeArg();
            if (!std::holds_alternative<QString>(a))
                invalidFormat(fmt);
            piece = std::get<QString>(a);
            // For S the precision is a maximum length: "%.3s" with "abcdef" gives "abc".
            if (precision >= 0 && piece.size() > precision)
                piece.truncate(precision);
            break;
        }
        case u'P': {
            const qint64 v = takeInt();
            // Shown as uppercase hex, zero-padded to two digits per byte of void*, which is 16
            // digits on a 64-bit build.
            piece = padDigits(QString::number(quint64(v), 16).toUpper(), int(sizeof(void*) * 2));
            break;
        }
        default:
            invalidFormat(fmt);
        }
        // Width only pads and never cuts a longer piece. %-6.3d with 7 gives "007" followed by
        // three spaces.
        if (piece.size() < width) {
            const QString pad(width - piece.size(), u' ');
            piece = left ? piece + pad : pad + piece;
        }
        out.append(piece);
    }
    return out;
}

} // namespace kovrel::text
