#pragma once

#include <QString>

namespace kovrel::files {

// The system's reason for a failed file operation (an errno value), in
// the program's language.
QString ioErrorText(int errnum);

// Raises EInOutError: the file could not be written, and why.
[[noreturn]] void throwWriteError(const QString& path, int errnum);

} // namespace kovrel::files
