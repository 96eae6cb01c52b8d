#pragma once

#include "db/oracle/number.h"

// a1 + a2 + a3 ... as addNumbers gives it one term after the other (not
// SUM's DecimalSum), at the cost of an integer addition a term while the
// terms have at most 9 places and the total stays below 10^15 units:
// there every step of addNumbers is exact, so the total is the exact sum.
// Past that the total goes on through addNumbers itself. A term is made
// once (an order line's amount, kept while the line is unchanged) and
// added to any number of sums.
namespace kovrel::db::oracle {

class RunningSum {
public:
    class Term {
    public:
        Term() = default;
        explicit Term(const Number& n);
        const Number& number() const { return number_; }

    private:
        friend class RunningSum;
        Number number_;
        int64_t units_ = 0;
        int places_ = -1; // not of the common kind
    };

    void add(const Term& term) {
        // The common step inline: a term of no more places than the total.
        int64_t value, sum;
        if (exact_ && term.places_ >= 0 && term.places_ <= scale_ &&
            !__builtin_mul_overflow(term.units_, kPowers[scale_ - term.places_], &value) &&
            !__builtin_add_overflow(units_, value, &sum) && sum < kLimit && sum > -kLimit) {
            // addNumbers keeps two integers an integer and makes a zero one.
            integer_ = (integer_ && term.number_.isInteger) || sum == 0;
            units_ = sum;
            return;
        }
        addOther(term);
    }
    // What addNumbers(...addNumbers(0, a1)..., an) gives.
    Number total() const;

private:
    // Within it, a total of terms of at most 9 places has at most 15
    // significant digits, which a double keeps and reads back exactly.
    static constexpr int64_t kLimit = 1000000000000000;
    static constexpr int64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

    void addOther(const Term& term);
    Number exactTotal() const;

    // While exact_: the total is units_ x 10^-scale_, an integer NUMBER
    // when integer_ (as addNumbers gives one).
    int64_t units_ = 0;
    int scale_ = 0;
    bool integer_ = true;
    bool exact_ = true;
    Number total_; // once not exact_
};

} // namespace kovrel::db::oracle
