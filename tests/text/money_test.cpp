#include "text/format.h"
#include "text/money.h"

#include <gtest/gtest.h>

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

} // namespace
