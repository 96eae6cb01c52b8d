/*
 * Checks that Number arithmetic behaves as decimal. Values go in as doubles or int64 and come out
 * as the text numberText gives. DecimalSum is fed one value at a time through add and read once
 * through total, which is the order sumText follows. The other tests call addNumbers,
 * subtractNumbers and multiplyNumbers directly and compare the results as text.
 */
#include "db/oracle/number.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace kovrel::db::oracle;

namespace {

// Wraps a double so the tests can feed binary fractions such as 0.1.
Number real(double v) {
    return Number{false, 0, v};
}

std::string sumText(std::initializer_list<Number> values) {
    DecimalSum sum;
    for (const Number& n : values)
        sum.add(n);
    return numberText(sum.total());
}

// SUM adds the decimal values, not their binary approximations.
TEST(DecimalSum, TotalsTheDecimalValues) {
    // In doubles, ten 0.1s add to 0.9999999999999999, but here they total "1". 9007199254740993 is
    // 2^53 + 1, which no double can hold, so it only stays exact through the integer path.
    const struct {
        std::initializer_list<Number> values;
        const char* total;
    } cases[] = {
        {{real(0.1), real(0.2), real(-0.3)}, "0"},
        {{real(0.1), real(0.1), real(0.1), real(0.1), real(0.1), real(0.1), real(0.1), real(0.1),
          real(0.1), real(0.1)},
         "1"},
        {{real(1234567890.12), real(0.01), real(-1234567890.13)}, "0"},
        {{Number::of(int64_t{7}), real(0.25)}, "7.25"},
        {{real(1e-20), real(1)}, "1"},                           // beyond the kept scale
        {{real(1.5e20), real(1.5e20)}, "300000000000000000000"}, // large, no places
        {{real(0.1 + 0.2)}, ".3"},                               // a binary value read to 15 digits
        {{Number::of(int64_t{9007199254740993})}, "9007199254740993"},
    };
    for (const auto& c : cases) {
        // The expected total labels a failure, so the case that failed can be found in the loop.
        SCOPED_TRACE(c.total);
        EXPECT_EQ(sumText(c.values), c.total);
    }
}

// +, - and * round to 15 significant digits; integers stay exact.
TEST(DecimalArithmetic, ResultsAreDecimal) {
    EXPECT_EQ(numberText(addNumbers(real(0.1), real(0.2))), ".3");
    EXPECT_EQ(numberText(subtractNumbers(real(0.3), real(0.1))), ".2");
    EXPECT_EQ(numberText(multiplyNumbers(real(1.1), Number::of(int64_t{3}))), "3.3");
    EXPECT_EQ(numberText(addNumbers(Number::of(int64_t{9007199254740993}), Number::of(int64_t{1}))),
              "9007199254740994");
    EXPECT_FALSE(addNumbers(real(0.5), real(0.5)).isInteger); // a real stays a real
    // 4611686018427387904 is 2^62. Times 4 it is 2^64, which is past int64, so the product becomes
    // a real. 18446744073709551616 rounded to 15 significant digits reads 18446744073709600000.
    const Number overflow =
        multiplyNumbers(Number::of(int64_t{4611686018427387904}), Number::of(int64_t{4}));
    EXPECT_FALSE(overflow.isInteger);
    EXPECT_EQ(numberText(overflow), "18446744073709600000");
}

} // namespace
