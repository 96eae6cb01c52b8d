#pragma once

namespace kovrel::doubles {

// The file each recording double appends its calls to (one JSON line per
// call).
inline constexpr char kLogVariable[] = "KOVREL_DOUBLE_LOG";
// When set and not empty, a double raises DoubleFailure with this message
// after recording the call.
inline constexpr char kThrowVariable[] = "KOVREL_DOUBLE_THROW";
// When set and not empty, the recording module writes this text as an
// action of the action log through the host's connection before it
// records the call, and records whether the write went through.
inline constexpr char kWriteVariable[] = "KOVREL_DOUBLE_WRITE";

} // namespace kovrel::doubles
