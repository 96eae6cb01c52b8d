#include "text/exception.h"
#include "text/format.h"
#include "text/money.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kovrel::text;

namespace {

TEST(FixedMoney, EachAdditionRoundsToTheNearestUnitTiesToEven) {
    const struct {
        double amount;
        qint64 scaled;
    } cases[] = {
        {1234.56789, 12345679},
        {-1234.56789, -12345679},
        {0.03125, 312}, // 312.5 exactly: ties to even
        {0.09375, 938}, // 937.5 exactly: ties to even
        {-0.03125, -312},
        {0.00005, 1}, // just above half a unit as a double
        {0.1, 1000},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        FixedMoney m;
        m.add(c.amount);
        EXPECT_EQ(m.scaled(), c.scaled);
    }
}

// Rounding applies to the sum, not to each amount alone: an odd total
// plus an exact half goes up.
TEST(FixedMoney, RoundsTheSumNotTheAmount) {
    FixedMoney m = FixedMoney::fromScaled(1);
    m.add(0.03125); // 1 + 312.5 = 313.5 -> 314
    EXPECT_EQ(m.scaled(), 314);

    FixedMoney t;
    for (int i = 0; i < 10; ++i)
        t.add(0.1);
    EXPECT_EQ(t.scaled(), 10000); // no drift of the binary tenths
}

TEST(FixedMoney, ShownWithTwoDecimals) {
    FixedMoney m;
    m.add(1234.56789);
    EXPECT_EQ(m.toDouble(), 1234.5679);
    EXPECT_EQ(format(QStringLiteral("%n"), {m.toDouble()}), QStringLiteral("1.234,57"));
}

TEST(FixedMoney, SumsAndNegationsOnTheScaledIntegers) {
    FixedMoney revenue;
    revenue.add(1000);
    FixedMoney expenses;
    expenses.add(-1500);
    EXPECT_EQ((revenue + expenses).scaled(), -5000000);
    EXPECT_EQ((revenue - expenses).scaled(), 25000000);
    EXPECT_EQ((-expenses).scaled(), 15000000);
    EXPECT_TRUE((revenue + expenses).isNegative());
    revenue.clear();
    EXPECT_EQ(revenue.scaled(), 0);
}

// What the total cannot hold raises instead of wrapping to INT64_MIN, and
// the total keeps its value.
TEST(FixedMoney, ValuesItCannotHoldRaise) {
    const double cases[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        922337203685477.5808, // 2^63 / 10,000
        -1e15,
        1e300,
    };
    for (double amount : cases) {
        SCOPED_TRACE(amount);
        FixedMoney m = FixedMoney::fromScaled(7);
        EXPECT_THROW(m.add(amount), kovrel::EInvalidOp);
        EXPECT_EQ(m.scaled(), 7);
    }
    FixedMoney largest;
    largest.add(922337203685477.0); // within range
    EXPECT_EQ(largest.scaled(), 9223372036854770000);

    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    const FixedMoney top = FixedMoney::fromScaled(max), bottom = FixedMoney::fromScaled(min);
    const FixedMoney one = FixedMoney::fromScaled(1);
    EXPECT_THROW(top + one, kovrel::EInvalidOp);
    EXPECT_THROW(bottom - one, kovrel::EInvalidOp);
    EXPECT_THROW(-bottom, kovrel::EInvalidOp);
    EXPECT_EQ((top - one).scaled(), max - 1);
    EXPECT_EQ((-top).scaled(), -max);
}

} // namespace
