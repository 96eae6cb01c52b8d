#include "db/oracle/runningsum.h"

#include <algorithm>

namespace kovrel::db::oracle {

namespace {

// Within it, a total of terms of at most 9 places has at most 15
// significant digits, which a double keeps and reads back exactly.
constexpr __int128 kLimit = 1000000000000000;

constexpr int64_t kPowers[] = {1,      10,      100,      1000,      10000,
                               100000, 1000000, 10000000, 100000000, 1000000000};

} // namespace

RunningSum::Term::Term(const Number& n) : number_(n) {
    if (!shortUnits(n, units_, places_))
        places_ = -1;
}

void RunningSum::add(const Term& term) {
    if (!exact_) {
        total_ = addNumbers(total_, term.number_);
        return;
    }
    if (term.places_ >= 0) {
        __int128 units = units_;
        __int128 value = term.units_;
        const int scale = std::max(scale_, term.places_);
        units *= kPowers[scale - scale_];
        value *= kPowers[scale - term.places_];
        const __int128 sum = units + value;
        if (sum < kLimit && sum > -kLimit) {
            // addNumbers keeps two integers an integer and makes a zero one.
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
        return Number::of(static_cast<int64_t>(units_ / kPowers[scale_]));
    // The one rounding addNumbers makes of an exact sum of this size.
    return Number{false, 0, static_cast<double>(units_) / static_cast<double>(kPowers[scale_])};
}

} // namespace kovrel::db::oracle
