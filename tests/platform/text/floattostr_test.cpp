/*
 * Checks floatToStr and floatToStrF under the default settings, with a comma as the decimal
 * separator and a dot as the thousands separator. floatToStr keeps up to 15 significant digits and
 * switches to exponent form for large or tiny values. floatToStrF takes a format, a precision in
 * significant digits and a digits count.
 */
#include "printers.h"
#include "text/format.h"

#include <gtest/gtest.h>

using namespace kovrel::text;

namespace {

// Expected texts produced by the reference run-time library with pt-BR
// settings, fed the same doubles.
TEST(FloatToStr, GeneralFormatWith15SignificantDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {3, "3"},
        {2.5, "2,5"},
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {36.36043070689685, "36,3604307068969"}, // 17 digits first, then 15
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {1.5e-7, "1,5E-7"},
        {-1e20, "-1E20"},
        {1e-300, "1E-300"},
    };
    // 1e15 needs 16 integer digits, one more than 15, so it goes to exponent form; 0.00001 still
    // prints in full while 1.5e-7 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(floatToStr(c.value), QString::fromUtf8(c.expected));
    }
}

// For Fixed, Number and Currency, digits is the number of decimals; for Exponent, it is the
// minimum number of exponent digits. Fixed drops the sign of a value that rounds to zero, as
// -0.001 gives "0,00", and precision 1 turns 2.5 into "3".
TEST(FloatToStrF, EachFormat) {
    const struct {
        double value;
        FloatFormat format;
        int precision;
        int digits;
        const char* expected;
    } cases[] = {
        {1.005, FloatFormat::Fixed, 15, 2, "1,01"}, // 15 digits first: 1,00500000000000
        {0.125, FloatFormat::Fixed, 15, 2, "0,13"},
        {-0.001, FloatFormat::Fixed, 15, 2, "0,00"},
        {123.456, FloatFormat::Fixed, 18, 4, "123,4560"},
        {2.5, FloatFormat::Fixed, 1, 0, "3"},
        {1234.5, FloatFormat::Number, 15, 2, "1.234,50"},
        {-1234.5, FloatFormat::Number, 15, 0, "-1.235"},
        {1234.5, FloatFormat::Currency, 15, 2, "R$ 1.234,50"},
        {-1234.5, FloatFormat::Currency, 15, 2, "-R$ 1.234,50"},
        {1234.5, FloatFormat::Exponent, 15, 3, "1,23450000000000E+003"},
        {-0.000123, FloatFormat::Exponent, 4, 2, "-1,230E-04"},
        {1234.5, FloatFormat::General, 4, 0, "1235"},
        {1234.5, FloatFormat::General, 15, 0, "1234,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(floatToStrF(c.value, c.format, c.precision, c.digits),
                  QString::fromUtf8(c.expected));
    }
}

// More integer digits than the precision: the documented fall-back to the
// general format.
TEST(FloatToStrF, FixedBeyondThePrecisionFallsBackToGeneral) {
    // 1e15 has 16 integer digits against a precision of 15, and 123456789 has 9 against 7, so both
    // print in general form.
    EXPECT_EQ(floatToStrF(1e15, FloatFormat::Fixed, 15, 2), QStringLiteral("1E15"));
    EXPECT_EQ(floatToStrF(123456789.0, FloatFormat::Number, 7, 0), QStringLiteral("1,234568E8"));
}

} // namespace
