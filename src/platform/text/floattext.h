#pragma once

#include "text/floatdecimal.h"
#include "text/format.h"

namespace kovrel::text::detail {

// Fixed, number or currency text of a decimal already rounded to `digits`
// decimals.
QString fixedText(const FloatDecimal& d, FloatFormat format, int digits, const FormatSettings& fs);

// Exponent format: `precision` significant digits, at least `digits`
// exponent digits.
QString exponentText(double value, DecimalSource source, int precision, int digits,
                     const FormatSettings& fs);

} // namespace kovrel::text::detail
