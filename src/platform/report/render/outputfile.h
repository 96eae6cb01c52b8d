#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace kovrel::report {

// Writes a whole file as files::writeWhole does (a temporary file beside
// it, checked and flushed, then put in place; a file the program uses is
// refused). A link at the path is written through, unless it lies in a
// folder others can place entries in (outputfolder.h): then the link
// itself is replaced. Raises EFCreateError on any failure.
void writeOutputFile(const QString& path, const std::function<void(QIODevice&)>& write);

// For libraries that write a file by name: `write` is given the name of a
// temporary in the target's folder, which then replaces the target.
void writeOutputFileByName(const QString& path, const std::function<void(const QString&)>& write);

// Raises EFCreateError naming the file.
[[noreturn]] void throwCannotCreate(const QString& path, const QString& reason);

} // namespace kovrel::report
