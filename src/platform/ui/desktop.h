#pragma once

#include <QString>

namespace kovrel::ui {

// The desktop's default action on a file (the program registered for its
// type opens it, shown normally). Tests install a backend that records.
class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;
    // True when the desktop took the file.
    virtual bool openFile(const QString& path) = 0;
};

class Desktop {
public:
    static bool openFile(const QString& path);
    // Null restores the real desktop; the caller keeps ownership.
    static void setBackend(DesktopBackend* backend);
};

} // namespace kovrel::ui
