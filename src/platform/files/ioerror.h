#pragma once

#include <QString>

namespace kovrel::files {

// The system's reason for a failed file operation (an errno value), in
// the program's language.
QString ioErrorText(int errnum);

// Raises EInOutError: the file could not be written, and why.
[[noreturn]] void throwWriteError(const QString& path, int errnum);
// The same, with a reason the program found itself (empty: none given).
[[noreturn]] void throwWriteError(const QString& path, const QString& reason);

} // namespace kovrel::files
