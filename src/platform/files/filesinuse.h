#pragma once

#include <QString>
#include <functional>

namespace kovrel::files {

// What the running program uses a file for, as a refused save names it.
enum class Use { Database, Settings, ErrorLog, Program };

// A file the program uses while this object lives (an open database: its
// journal and write-ahead files by name as well).
class InUse {
public:
    InUse(const QString& path, Use use);
    ~InUse();
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    int id_;
};

// A file the program uses while this object lives, whose path is known only
// when a save is checked (the error log, whose folder may be set later).
// A library that registers one keeps it in a static object, so that the
// source goes when the library is unloaded.
class InUseSource {
public:
    InUseSource(Use use, std::function<QString()> path);
    ~InUseSource();
    InUseSource(const InUseSource&) = delete;
    InUseSource& operator=(const InUseSource&) = delete;

private:
    int id_;
};

// Why a save may not write `path`: it is (under any name: a link to it, a
// hard link, another path) a file the program uses now, or its libraries
// and executable. Empty when the save may go on.
QString refusalToWrite(const QString& path);

// Raises EInOutError with that refusal, if any.
void refuseFileInUse(const QString& path);

} // namespace kovrel::files
