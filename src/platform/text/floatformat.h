#pragma once

namespace kovrel::text {

// FloatToStrF's formats.
enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

} // namespace kovrel::text
