#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace kovrel::report {

// Writes a whole file through a temporary in the same folder that replaces
// the target only once everything is written, so a failed export never
// leaves half a file behind. Raises EFCreateError on any failure.
void writeOutputFile(const QString& path, const std::function<void(QIODevice&)>& write);

// For libraries that write a file by name: `write` is given the name of a
// temporary in the target's folder, which then replaces the target.
void writeOutputFileByName(const QString& path, const std::function<void(const QString&)>& write);

// Raises EFCreateError naming the file.
[[noreturn]] void throwCannotCreate(const QString& path, const QString& reason);

} // namespace kovrel::report
