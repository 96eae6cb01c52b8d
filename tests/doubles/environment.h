#pragma once

namespace kovrel::doubles {

// The file each recording double appends its calls to (one JSON line per
// call).
inline constexpr char kLogVariable[] = "KOVREL_DOUBLE_LOG";
// When set and not empty, a double raises DoubleFailure with this message
// after recording the call.
inline constexpr char kThrowVariable[] = "KOVREL_DOUBLE_THROW";

} // namespace kovrel::doubles
