#include "text/money.h"

#include <cmath>

namespace kovrel::text {

FixedMoney FixedMoney::fromScaled(qint64 scaled) {
    FixedMoney m;
    m.scaled_ = scaled;
    return m;
}

void FixedMoney::add(double value) {
    // Extended precision for the product and the sum; the default rounding
    // mode of the processor (nearest, ties to even) for the result.
    const long double sum =
        static_cast<long double>(value) * 10000.0L + static_cast<long double>(scaled_);
    scaled_ = std::llrintl(sum);
}

FixedMoney FixedMoney::operator+(FixedMoney other) const {
    return fromScaled(scaled_ + other.scaled_);
}

FixedMoney FixedMoney::operator-(FixedMoney other) const {
    return fromScaled(scaled_ - other.scaled_);
}

FixedMoney FixedMoney::operator-() const {
    return fromScaled(-scaled_);
}

double FixedMoney::toDouble() const {
    return double(scaled_) / 10000.0;
}

} // namespace kovrel::text
