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

    void add(const Term& term);
    // What addNumbers(...addNumbers(0, a1)..., an) gives.
    Number total() const;

private:
    Number exactTotal() const;

    // While exact_: the total is units_ x 10^-scale_, an integer NUMBER
    // when integer_ (as addNumbers gives one).
    __int128 units_ = 0;
    int scale_ = 0;
    bool integer_ = true;
    bool exact_ = true;
    Number total_; // once not exact_
};

} // namespace kovrel::db::oracle
