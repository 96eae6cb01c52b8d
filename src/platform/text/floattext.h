#pragma once

#include "text/floatdecimal.h"
#include "text/floatformat.h"
#include "text/formatsettings.h"

namespace kovrel::text::detail {

// General format: `precision` significant digits, scientific when the
// exponent falls outside what the original shows plainly.
QString generalText(double value, int precision, const FormatSettings& fs);

// Fixed, number or currency text of a decimal already rounded to `digits`
// decimals.
QString fixedText(const FloatDecimal& d, FloatFormat format, int digits, const FormatSettings& fs);

// Exponent format: `precision` significant digits, at least `digits`
// exponent digits.
QString exponentText(double value, DecimalSource source, int precision, int digits,
                     const FormatSettings& fs);

} // namespace kovrel::text::detail
