#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace kovrel::report {

// Writes a whole file through a temporary in the same folder that replaces
// the target only once everything is written, so a failed export never
// leaves half a file behind. A link at the path is written through, unless
// it lies in a folder others can place entries in (outputfolder.h): then
// the link itself is replaced. Raises EFCreateError on any failure.
void writeOutputFile(const QString& path, const std::function<void(QIODevice&)>& write);

// For libraries that write a file by name: `write` is given the name of a
// temporary in the target's folder, which then replaces the target.
void writeOutputFileByName(const QString& path, const std::function<void(const QString&)>& write);

// Gives a finished temporary file the mode the file it replaces has, or,
// when there is none yet, the mode a newly created file gets (0666 less
// the process's umask): temporaries are created private (0600).
void giveFinalFileMode(const QString& temporary, const QString& target);

// Raises EFCreateError naming the file.
[[noreturn]] void throwCannotCreate(const QString& path, const QString& reason);

} // namespace kovrel::report
