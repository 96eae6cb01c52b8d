/*
 * Tests the text-to-number conversions. strToFloat and strToFloatExtended read decimal text with
 * the settings' decimal separator, which is a comma unless FormatSettings says otherwise. strToInt
 * and strToInt64 read decimal or $/0x hexadecimal integers, and roundHalfEven turns a double into
 * a qint64. Each rejected text must raise EConvertError with a Portuguese message that quotes the
 * text, and the matching try function must return false and leave its output variable unchanged.
 * Values that no integer can hold raise EInvalidOp instead of wrapping.
 */
#include "printers.h"
#include "text/exception.h"
#include "text/format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kovrel::text;

namespace {

// Blanks are accepted before and after the number, and a sign may stand before a bare fraction.
// Either the integer part or the fraction part may be empty, but not both. "-0" only has to
// compare equal to -0.0, which 0.0 also does, so the sign of zero is not checked.
TEST(StrToFloat, AcceptedTexts) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1,5", 1.5}, {"  1,5", 1.5}, {"1,5  ", 1.5}, {" -1,5e3 ", -1500},
        {"+,5", 0.5}, {"5,", 5},      {"-0", -0.0},   {"1E+308", 1e308},
        {"0,1", 0.1}, {"1e-2", 0.01}, {"0012", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToFloat(QString::fromUtf8(c.text)), c.expected);
    }
}

// The rejected texts include a point where the comma belongs, a thousands separator, a second
// comma, an exponent with no digits, and a blank between digits or after the sign. 1E+309
// overflows a double, and a leading tab is rejected although leading spaces are accepted.
TEST(StrToFloat, RejectedTextsRaiseTheConversionError) {
    const char* bad[] = {"",     "x",   "1.5",    "1.000,5", "1,5,5", "1e",
                         "1 ,5", "- 1", "1E+309", ",",       "1,5x",  "\t1"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            strToFloat(QString::fromUtf8(text));
            ADD_FAILURE() << "no exception";
        } catch (const kovrel::EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor de ponto flutuante válido")
                                       .arg(QString::fromUtf8(text)));
        }
        // v starts at 42, so the check below proves that a failed tryStrToFloat leaves its output
        // unchanged.
        double v = 42;
        EXPECT_FALSE(tryStrToFloat(QString::fromUtf8(text), v));
        EXPECT_EQ(v, 42);
    }
}

TEST(StrToFloat, DecimalSeparatorFromTheSettings) {
    FormatSettings us;
    us.decimalSeparator = u'.';
    EXPECT_EQ(strToFloat(QStringLiteral("2.25"), us), 2.25);
    EXPECT_THROW(strToFloat(QStringLiteral("2,25"), us), kovrel::EConvertError);
}

// Read into an extended value, a text keeps the digits a double loses.
TEST(StrToFloat, ExtendedKeepsItsOwnDigits) {
    // The bounds ...95L and ...96L are 1e-17 apart, which is far narrower than the double spacing
    // near 2.675 (about 4.4e-16). These checks can only pass when long double carries more digits
    // than double.
    const long double v = strToFloatExtended(QStringLiteral("2,674999999999999951"));
    EXPECT_NE(v, static_cast<long double>(2.675));
    EXPECT_GT(v, 2.67499999999999995L);
    EXPECT_LT(v, 2.67499999999999996L);
    // Blanks around the number are accepted here as well. An empty QString raises, just as a point
    // separator does.
    EXPECT_EQ(strToFloatExtended(QStringLiteral(" -0,25 ")), -0.25L);
    EXPECT_THROW(strToFloatExtended(QStringLiteral("1.5")), kovrel::EConvertError);
    EXPECT_THROW(strToFloatExtended(QString()), kovrel::EConvertError);
}

// A hexadecimal value takes either a $ or a 0x prefix, and a sign may stand before the $. Both int
// limits are read exactly.
TEST(StrToInt, AcceptedTexts) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {" 12", 12},
        {"-12", -12},
        {"+12", 12},
        {"0012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"$FF", 255},
        {"0xff", 255},
        {"-$10", -16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToInt(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(StrToInt, RejectedTextsRaiseTheConversionError) {
    // Out of range is an error, not a wrapped value; blanks only before.
    const char* bad[] = {"", "  ", "x1", "12a", "1 2", "12 ", "2147483648", "-2147483649", "$"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            strToInt(QString::fromUtf8(text));
            ADD_FAILURE() << "no exception";
        } catch (const kovrel::EConvertError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromUtf8(text)));
        }
        // v starts at 7, so the check below proves that a failed tryStrToInt leaves its output
        // unchanged. The lone "$" above shows that a prefix with no digits is rejected.
        int v = 7;
        EXPECT_FALSE(tryStrToInt(QString::fromUtf8(text), v));
        EXPECT_EQ(v, 7);
    }
}

// The same rules at 64 bits: both qint64 limits are read in decimal, the maximum is also read as
// $-hex, and one past the maximum raises.
TEST(StrToInt64, FullRange) {
    EXPECT_EQ(strToInt64(QStringLiteral("9223372036854775807")),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(strToInt64(QStringLiteral("-9223372036854775808")),
              std::numeric_limits<qint64>::min());
    EXPECT_EQ(strToInt64(QStringLiteral("$7FFFFFFFFFFFFFFF")), std::numeric_limits<qint64>::max());
    EXPECT_THROW(strToInt64(QStringLiteral("9223372036854775808")), kovrel::EConvertError);
}

// Ties go to the even neighbour, so 2.5 gives 2 and -3.5 gives -4. 2.4999999999999996 and
// 2.5000000000000004 are the doubles just beside 2.5, so they must round as plain values, not as
// ties. 4503599627370497 is 2^52+1, where doubles are still whole numbers; adding 0.5 there would
// round to 4503599627370498.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const struct {
        double value;
        qint64 expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999999999999996, 2},
        {2.5000000000000004, 3},
        {4503599627370497.0, 4503599627370497},
        {1e18, 1000000000000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

// 9.3e18 lies above the qint64 maximum of about 9.22e18, so it raises EInvalidOp, just like
// infinity and NaN do.
TEST(RoundHalfEven, ValuesBeyondAnIntegerRaise) {
    EXPECT_THROW(roundHalfEven(std::numeric_limits<double>::infinity()), kovrel::EInvalidOp);
    EXPECT_THROW(roundHalfEven(std::nan("")), kovrel::EInvalidOp);
    EXPECT_THROW(roundHalfEven(9.3e18), kovrel::EInvalidOp);
}

} // namespace
