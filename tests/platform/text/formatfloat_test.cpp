/*
 * Checks formatFloat masks under the default comma-decimal settings against a table of expected
 * texts. In a mask, "0" is a forced digit, "#" an optional digit, "," asks for thousand groups and
 * "." marks the decimals. Quoted text is copied, "E+00" gives exponent form, and up to three ";"
 * sections serve positive, negative and zero values. Further tests cover an empty negative
 * section, separators taken from the settings, infinities and NaN, and formatFloatExtended with
 * long double input.
 */
#include "printers.h"
#include "text/format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kovrel::text;

namespace {

// mask is the format text, value the double given to it, and expected the text it must yield.
struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// Expected texts produced by the reference run-time library with pt-BR
// settings, fed the same doubles.
const MaskCase kMaskCases[] = {
    {"#,##0.00", 0.125, "0,13"},
    {"#,##0.00", 1234.5, "1.234,50"},
    {"#,##0.00", -1234.5, "-1.234,50"},
    {"#,##0.00", 0, "0,00"},
    {"#,##0.00", 1234567.891, "1.234.567,89"},
    {"#,##0.00", 0.005, "0,01"},
    {"#,##0.00", 0.015, "0,01"},
    {"#,##0.00", 1.005, "1,00"},
    {"#,##0.00", 2.675, "2,67"},
    {"#,##0.00", 999999.995, "1.000.000,00"},
    {"#,##0.00", 1016.805, "1.016,81"}, // 1016,8049999999999|4998: 19 digits, then 17
    {"0.###", 43.9865, "43,986"},       // 43,986499999999999|4884
    {"#,##0.00", -0.001, "-0,00"},
    {"#,##0.00", 1e15, "1.000.000.000.000.000,00"},
    {"###,###,##0.00;(###,###,##0.00);0.00", -3, "(3,00)"},
    {"###,###,##0.00;(###,###,##0.00);0.00", 0, "0,00"},
    {"###,###,##0.00;(###,###,##0.00);0.00", 1234567.5, "1.234.567,50"},
    {"###,###,##0.00;(###,###,##0.00);0.00", -1234567.5, "(1.234.567,50)"},
    {"###,###,##0.00;(###,###,##0.00);0.00", -0.001, "(0,00)"},
    {"###,###,##0.00;(###,###,##0.00);0.00", 0.001, "0,00"},
    {"###,###,##0.00;(###,###,##0.00);0.00", -999.995, "(1.000,00)"},
    {"###,###,##0.00;(###,###,##0.00);0.00", 123456789012.345, "123.456.789.012,35"},
    {"0.00", 2.5, "2,50"},
    {"0.00", -0.125, "-0,13"},
    {"0.00", 1234.565, "1234,57"},
    {"0.00", 0.045, "0,04"},
    {"0.00", 9.995, "9,99"},
    {"0.00", -0.0, "0,00"},
    {"0.0", 0.05, "0,1"},
    {"0.0", 0.25, "0,3"},
    {"0.0", -0.25, "-0,3"},
    {"0.0", 0.95, "0,9"},
    {"0.0", 99.95, "100,0"},
    {"0.0", 1e-7, "0,0"},
    {"#,##0", 1234.5, "1.235"},
    {"#,##0", 2.5, "3"},
    {"#,##0", -2.5, "-3"},
    {"#,##0", 0.4, "0"},
    {"#,##0", 999.5, "1.000"},
    {"#,##0", -1000000, "-1.000.000"},
    {"#.##", 1, "1"},
    {"#.##", 0.5, ",5"},
    {"#.##", 0, ""},
    {"#.##", 12.345, "12,35"},
    {"#.##", 1234.5, "1234,5"},
    {"0.###", 1.23456, "1,235"},
    {"0.###", -0.0005, "-0,001"},
    {"0.###", 100, "100"},
    {"00000", 42, "00042"},
    {"00000", -42, "-00042"},
    {"00000", 123456, "123456"},
    {"R$ #,##0.00", -5, "-R$ 5,00"},
    {"#,##0.00;(#,##0.00)", -12.5, "(12,50)"},
    {"\"x\"0.00\"y\"", 1.5, "x1,50y"},
    {"0.00 'kg'", -2.25, "-2,25 kg"},
    {"00-00", 1234, "12-34"},
    {"0.00E+00", 1234.5, "1,23E+03"},
    {"0.00E+00", -0.000123, "-1,23E-04"},
    {"0.00E+00", 0, "0,00E+00"},
    {"#,##0.00;-#,##0.00;\"zero\"", 0, "zero"},
    {"#,##0.00;-#,##0.00;\"zero\"", -0.004, "-0,00"},
    {"#,##0.00;-#,##0.00;\"zero\"", 0.004, "0,00"},
    {"", 1234.5, "1234,5"},
    {"", 1e20, "1E20"},
};

TEST(FormatFloat, MasksAsTheReferenceLibrary) {
    for (const MaskCase& c : kMaskCases) {
        // std::to_string shows six decimals, so the mask in the label is what tells cases apart.
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

// Where the reference library departs from the documented rule, the rule
// holds: an empty negative section falls back to the positive one.
TEST(FormatFloat, EmptyNegativeSectionUsesThePositiveSectionWithASign) {
    // The zero value still takes the third section.
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00;;zero"), -1234.5), QStringLiteral("-1.234,50"));
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00;;zero"), 0), QStringLiteral("zero"));
}

// The "," and "." of a mask only place the separators; the characters printed come from the
// settings.
TEST(FormatFloat, SeparatorsComeFromTheSettings) {
    FormatSettings us;
    us.decimalSeparator = u'.';
    us.thousandSeparator = u',';
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234567.5, us),
              QStringLiteral("1,234,567.50"));
}

// Infinity and NaN ignore the mask and print fixed words.
TEST(FormatFloat, ValuesWithoutDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), inf), QStringLiteral("INF"));
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), -inf), QStringLiteral("-INF"));
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), std::nan("")), QStringLiteral("NAN"));
}

// An extended value keeps its own digits: 19 to nearest, then 17 half up,
// as the reference library's FormatFloat does with the same extended
// values; through the nearest double several of them round the other way.
TEST(FormatFloat, ExtendedValuesAsTheReferenceLibrary) {
    const struct {
        const char* value; // read as extended
        const char* mask;
        const char* expected;
    } casos[] = {
        {"2.67499999999999995", "0.00", "2,68"},  // 2,674999999999999950|08
        {"2.674999999999999949", "0.00", "2,67"}, // digit 18 is 4
        {"1.00499999999999995", "0.00", "1,01"},
        {"0.124999999999999995", "0.00", "0,13"},
        {"1.0049999999999999", "0.00", "1,00"},
        {"72.675", "#,##0.00", "72,68"},
        {"-0.015", "0.00", "-0,02"},
        {"1234567.125", "#,##0.00", "1.234.567,13"},
        {"0", "0.00;(0.00);zero", "zero"},
        {"-3.5", "0.0;(0.0)", "(3,5)"},
    };
    // The value texts are written with a dot, so they are parsed with a dot as the decimal
    // separator.
    FormatSettings ponto;
    ponto.decimalSeparator = u'.';
    for (const auto& c : casos) {
        SCOPED_TRACE(c.value);
        // strToFloatExtended keeps all the long double digits, which a parse to double would lose.
        const long double v = strToFloatExtended(QString::fromLatin1(c.value), ponto);
        EXPECT_EQ(formatFloatExtended(QString::fromLatin1(c.mask), v),
                  QString::fromUtf8(c.expected));
    }
    // 17% of 427,50 in extended lies above the half cent, in double below.
    const long double m = 17.0L / 100 * 427.5L;
    EXPECT_EQ(formatFloatExtended(QStringLiteral("0.00"), m), QStringLiteral("72,68"));
    // The same product narrowed to double takes the plain formatFloat path and rounds down.
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), static_cast<double>(m)), QStringLiteral("72,67"));
}

} // namespace
