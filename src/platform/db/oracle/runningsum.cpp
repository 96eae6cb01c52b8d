#include "db/oracle/runningsum.h"

#include <algorithm>

namespace kovrel::db::oracle {

RunningSum::Term::Term(const Number& n) : number_(n) {
    if (!shortUnits(n, units_, places_))
        places_ = -1;
}

void RunningSum::addOther(const Term& term) {
    if (!exact_) {
        total_ = addNumbers(total_, term.number_);
        return;
    }
    if (term.places_ >= 0) {
        // The total brought to the term's places: beyond the limit on
        // overflow, and so is the sum then.
        const int scale = std::max(scale_, term.places_);
        int64_t units, value, sum;
        if (!__builtin_mul_overflow(units_, kPowers[scale - scale_], &units) &&
            !__builtin_mul_overflow(term.units_, kPowers[scale - term.places_], &value) &&
            !__builtin_add_overflow(units, value, &sum) && sum < kLimit && sum > -kLimit) {
            integer_ = (integer_ && term.number_.isInteger) || sum == 0;
            units_ = sum;
            scale_ = scale;
            return;
        }
    }
    total_ = addNumbers(exactTotal(), term.number_);
    exact_ = false;
}

Number RunningSum::total() const {
    return exact_ ? exactTotal() : total_;
}

Number RunningSum::exactTotal() const {
    if (integer_)
        return Number::of(units_ / kPowers[scale_]);
    // The one rounding addNumbers makes of an exact sum of this size.
    return Number{false, 0, static_cast<double>(units_) / static_cast<double>(kPowers[scale_])};
}

} // namespace kovrel::db::oracle
