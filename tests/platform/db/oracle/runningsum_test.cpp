/*
 * Checks RunningSum against the rule it must reproduce: addNumbers applied one term after the
 * other, starting from an integer zero. folded and running compute the two totals, and same
 * compares them by kind and exact bits. A real equal in value to an integer, or one differing in
 * the last bit, therefore counts as a mismatch. One test walks chosen edge cases, the other
 * thousands of seeded random runs.
 */
#include "db/oracle/runningsum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace kovrel::db::oracle;

namespace {

// Builds a real-kind Number directly, so its kind is fixed here rather than chosen by Number::of.
Number real(double v) {
    return Number{false, 0, v};
}

// The sum as the rule adds it: addNumbers, one term after the other.
Number folded(const std::vector<Number>& terms) {
    Number total = Number::of(int64_t{0});
    for (const Number& n : terms)
        total = addNumbers(total, n);
    return total;
}

Number running(const std::vector<Number>& terms) {
    RunningSum sum;
    for (const Number& n : terms)
        sum.add(RunningSum::Term(n));
    return sum.total();
}

// The same NUMBER: its kind and its bits.
::testing::AssertionResult same(const Number& a, const Number& b) {
    // memcmp tells apart reals that == calls equal, such as 0.0 and -0.0.
    if (a.isInteger == b.isInteger && a.integer == b.integer &&
        std::memcmp(&a.real, &b.real, sizeof a.real) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << numberText(a) << (a.isInteger ? " (integer)" : " (real)") << " against "
           << numberText(b) << (b.isInteger ? " (integer)" : " (real)");
}

// Where the integer sum must hand over to addNumbers, or keep its kind.
TEST(RunningSum, GivesWhatAddingOneTermAfterTheOtherGives) {
    const struct {
        const char* what;
        std::vector<Number> terms;
    } cases[] = {
        {"none", {}},
        {"money", {real(10.5), real(3.25), real(0.01), real(-1.76), Number::of(int64_t{7})}},
        {"integers stay integers", {Number::of(int64_t{7}), Number::of(int64_t{-12})}},
        {"reals back to zero, then integers", {real(0.5), real(-0.5), Number::of(int64_t{3})}},
        {"sixteen digits", {Number::of(int64_t{999999999999999}), real(0.5), real(0.25)}},
        {"a larger scale makes too many digits", {real(99999999999999.0 + 0.5), real(0.01)}},
        {"beyond 9 places", {real(1), real(1e-12), real(3.5)}},
        {"a binary value read to 15 digits", {real(0.1 + 0.2), real(0.7)}},
        {"integers beyond 15 digits",
         {Number::of(int64_t{5000000000000000}), Number::of(int64_t{1}), real(0.5)}},
        {"integers overflowing 64 bits",
         {Number::of(int64_t{9223372036854775807}), Number::of(int64_t{1})}},
        {"negative totals", {real(-123456.789), real(-0.001), real(1e-9)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same(running(c.terms), folded(c.terms)));
    }
}

// Decimals of every size and scale a line's amount can take, in long runs.
TEST(RunningSum, MatchesAddNumbersOverManyRuns) {
    // A fixed seed makes every run reproducible; the std::mt19937_64 sequence is set by the
    // standard, so it is the same on every platform.
    std::mt19937_64 random(20261214);
    const int64_t powers[] = {1,       10,       100,       1000,       10000,       100000,
                              1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000};
    for (int run = 0; run < 3000; ++run) {
        std::vector<Number> terms(1 + random() % 80);
        // The bound is a power of ten times 1 to 9000, e.g. 1000 × 42 = 42000, giving mantissas
        // from -14000 up to 27999, a third of them negative.
        const int64_t digits = powers[1 + random() % 11] * int64_t(1 + random() % 9000);
        for (Number& n : terms) {
            const int64_t mantissa = int64_t(random() % uint64_t(digits)) - digits / 3;
            const int places = int(random() % 12);
            // One term in five stays the integer itself; the others are divided by 10^0 to 10^11.
            n = random() % 5 == 0 ? Number::of(mantissa)
                                  : Number::of(double(mantissa) / double(powers[places]));
        }
        SCOPED_TRACE(run);
        ASSERT_TRUE(same(running(terms), folded(terms)));
    }
}

} // namespace
