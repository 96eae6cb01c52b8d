#include "text/money.h"

#include "text/exception.h"

#include <cmath>

namespace kovrel::text {

namespace {

[[noreturn]] void overflow() {
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
}

} // namespace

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
    // 2^63 is exact in long double; llrintl is undefined at and beyond it.
    constexpr long double limit = 9223372036854775808.0L;
    if (!std::isfinite(sum) || sum >= limit || sum < -limit)
        overflow();
    scaled_ = std::llrintl(sum);
}

FixedMoney FixedMoney::operator+(FixedMoney other) const {
    qint64 r;
    if (__builtin_add_overflow(scaled_, other.scaled_, &r))
        overflow();
    return fromScaled(r);
}

FixedMoney FixedMoney::operator-(FixedMoney other) const {
    qint64 r;
    if (__builtin_sub_overflow(scaled_, other.scaled_, &r))
        overflow();
    return fromScaled(r);
}

FixedMoney FixedMoney::operator-() const {
    qint64 r;
    if (__builtin_sub_overflow(qint64(0), scaled_, &r))
        overflow();
    return fromScaled(r);
}

double FixedMoney::toDouble() const {
    return double(scaled_) / 10000.0;
}

} // namespace kovrel::text
