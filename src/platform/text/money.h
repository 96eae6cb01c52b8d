#pragma once

#include <QtGlobal>

namespace kovrel::text {

// A money total with four decimal places: a signed 64-bit integer holding
// the amount times 10,000. Adding a double computes value x 10,000 in
// extended precision, adds the total and rounds the sum to the nearest
// integer, ties to even (the processor's default rounding). A value the
// total cannot hold (NaN, an infinity, beyond 64 bits) raises EInvalidOp
// and leaves the total as it was.
class FixedMoney {
public:
    FixedMoney() = default;
    static FixedMoney fromScaled(qint64 scaled);

    void clear() { scaled_ = 0; }
    void add(double value);
    FixedMoney operator+(FixedMoney other) const;
    FixedMoney operator-(FixedMoney other) const;
    FixedMoney operator-() const;

    qint64 scaled() const { return scaled_; }
    double toDouble() const;
    bool isNegative() const { return scaled_ < 0; }

private:
    qint64 scaled_ = 0;
};

} // namespace kovrel::text
