/*
 * Checks format, the printf-like formatter, against a table of expected texts and against the
 * error it raises. run spreads a vector of arguments into format's braced list of up to three. The
 * table covers float types n, f, m, e and g, text s, and integer types d, x and u, with width,
 * precision, "*" arguments, "-" left justification, "N:" argument indexes and "%%". Other tests
 * cover the default of 15 digits for e and g, every currency layout, and bad format and argument
 * pairs.
 */
#include "printers.h"
#include "text/exception.h"
#include "text/format.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kovrel::text;

namespace {

// args is empty for cases that test a missing argument.
struct FormatCase {
    const char* fmt;
    std::vector<FormatArg> args;
    const char* expected;
};

QString run(const QString& fmt, const std::vector<FormatArg>& a,
            const FormatSettings& fs = formatSettings()) {
    // No case passes more than three arguments, and the default branch passes only the first
    // three.
    switch (a.size()) {
    case 0:
        return format(fmt, {}, fs);
    case 1:
        return format(fmt, {a[0]}, fs);
    case 2:
        return format(fmt, {a[0], a[1]}, fs);
    default:
        return format(fmt, {a[0], a[1], a[2]}, fs);
    }
}

// Expected texts produced by the reference run-time library with pt-BR
// settings, fed the same doubles.
const FormatCase kCases[] = {
    {"%n", {1234.5}, "1.234,50"},
    {"%n", {-1234.5}, "-1.234,50"},
    {"%n", {0.0}, "0,00"},
    {"%n", {-0.001}, "0,00"},
    {"%n", {1234567.895}, "1.234.567,90"},
    {"%n", {999999.995}, "999.999,99"},
    {"%n", {0.125}, "0,13"},
    {"%n", {1e15}, "1.000.000.000.000.000,00"},
    {"%.0n", {2.5}, "3"},
    {"%.3n", {-1234.5675}, "-1.234,568"},
    {"%f", {2.675}, "2,67"},
    {"%.2f", {1.005}, "1,00"},
    {"%.1f", {0.05}, "0,1"},
    {"%.1f", {-0.25}, "-0,3"},
    {"%.0f", {0.5}, "1"},
    {"%.0f", {-1.5}, "-2"},
    {"%.4f", {3.14159265}, "3,1416"},
    {"%*.*f", {qint64(8), qint64(2), 3.14159}, "    3,14"},
    {"%*.*f", {qint64(8), qint64(2), -1234.567}, "-1234,57"},
    {"%*.*f", {qint64(3), qint64(2), 1234.5}, "1234,50"},
    {"%*.*n", {qint64(12), qint64(2), 1234567.891}, "1.234.567,89"},
    {"%*.*n", {qint64(5), qint64(0), 1234.5}, "1.235"},
    {"%*.*n", {qint64(10), qint64(3), -0.0005}, "    -0,001"},
    {"%10.2f|", {1.5}, "      1,50|"},
    {"%-10.2n|", {1234.5}, "1.234,50  |"},
    {"%-8s|", {QStringLiteral("abc")}, "abc     |"},
    {"%8s|", {QStringLiteral("abc")}, "     abc|"},
    {"%.2s", {QStringLiteral("abcdef")}, "ab"},
    {"%s", {QStringLiteral("Não")}, "Não"},
    {"%d", {qint64(-42)}, "-42"},
    {"%5d|", {qint64(42)}, "   42|"},
    {"%-5d|", {qint64(42)}, "42   |"},
    {"%.4d", {qint64(-42)}, "-0042"},
    {"%x", {qint64(255)}, "FF"},
    {"%.4x", {qint64(255)}, "00FF"},
    {"%x", {qint64(-1)}, "FFFFFFFFFFFFFFFF"},
    {"%u", {qint64(-1)}, "18446744073709551615"},
    {"%s: %n", {QStringLiteral("Total"), 1234.5}, "Total: 1.234,50"},
    {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
    {"%%d %d%%", {qint64(5)}, "%d 5%"},
    {"%m", {1234.5}, "R$ 1.234,50"},
    {"%m", {-1234.5}, "-R$ 1.234,50"},
    {"%.0m", {1234.5}, "R$ 1.235"},
    {"%.3m", {-0.0005}, "-R$ 0,001"},
    {"%.3e", {-0.000123}, "-1,23E-004"},
    {"%.4g", {1234.5}, "1235"},
    {"%g", {1e20}, "1E20"},
};

// Integer types x and u read -1 as its unsigned 64-bit value. Width pads but never cuts, while a
// precision cuts text and zero-pads integers after the sign. After "%1:s" and "%0:s", a plain "%s"
// takes the argument after index 0, which gives "b a b".
TEST(Format, TableAsTheReferenceLibrary) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(run(QString::fromUtf8(c.fmt), c.args), QString::fromUtf8(c.expected));
    }
}

// %e and %g default to 15 significant digits, as the original documents.
TEST(Format, ScientificAndGeneralDefaultTo15Digits) {
    // e writes 15 significant digits and at least three exponent digits.
    EXPECT_EQ(format(QStringLiteral("%e"), {1234.5}), QStringLiteral("1,23450000000000E+003"));
    EXPECT_EQ(format(QStringLiteral("%g"), {0.1}), QStringLiteral("0,1"));
}

// currencyFormat chooses among four placements of the symbol and a space, and negCurrFormat
// chooses among sixteen signs or parentheses. Only that field changes, so the symbol and
// separators keep their defaults.
TEST(Format, CurrencyFormats) {
    const char* positive[] = {"R$1.234,50", "1.234,50R$", "R$ 1.234,50", "1.234,50 R$"};
    for (int cf = 0; cf < 4; ++cf) {
        FormatSettings fs;
        fs.currencyFormat = cf;
        EXPECT_EQ(format(QStringLiteral("%m"), {1234.5}, fs), QString::fromUtf8(positive[cf]))
            << "currency format " << cf;
    }
    const char* negative[] = {"(R$1.234,50)", "-R$1.234,50",  "R$-1.234,50",   "R$1.234,50-",
                              "(1.234,50R$)", "-1.234,50R$",  "1.234,50-R$",   "1.234,50R$-",
                              "-1.234,50 R$", "-R$ 1.234,50", "1.234,50 R$-",  "R$ 1.234,50-",
                              "R$ -1.234,50", "1.234,50- R$", "(R$ 1.234,50)", "(1.234,50 R$)"};
    for (int ncf = 0; ncf < 16; ++ncf) {
        FormatSettings fs;
        fs.negCurrFormat = ncf;
        EXPECT_EQ(format(QStringLiteral("%m"), {-1234.5}, fs), QString::fromUtf8(negative[ncf]))
            << "negative currency format " << ncf;
    }
}

// Every case raises EConvertError, with a message that quotes the format; an index past the
// arguments and a lone trailing "%" fail like a wrong type.
TEST(Format, InvalidOrIncompatibleArguments) {
    const FormatCase bad[] = {
        {"%d", {}, ""},                       // missing argument
        {"%d", {1.5}, ""},                    // float for an integer
        {"%f", {qint64(5)}, ""},              // integer for a float
        {"%s", {qint64(5)}, ""},              // integer for a text
        {"%n", {QStringLiteral("1")}, ""},    // text for a float
        {"%*.*f", {1.0, qint64(2), 3.0}, ""}, // width that is not an integer
        {"%k", {qint64(1)}, ""},              // unknown type
        {"abc %", {}, ""},                    // cut short
        {"%5:d", {qint64(1)}, ""},            // index beyond the arguments
    };
    for (const FormatCase& c : bad) {
        SCOPED_TRACE(c.fmt);
        try {
            run(QString::fromUtf8(c.fmt), c.args);
            ADD_FAILURE() << "no exception";
        } catch (const kovrel::EConvertError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Format '%1' invalid or incompatible with argument").arg(c.fmt));
        }
    }
}

} // namespace
