#pragma once

#include <QProcessEnvironment>
#include <functional>
#include <memory>

class QApplication;

// Raises HostError (one line) when the environment names no display the
// Qt platform can open, before QApplication would abort the process: the
// X11 platform needs DISPLAY, Wayland needs WAYLAND_DISPLAY; a platform
// without a display server (offscreen, ...) always does.
void requireDisplay(const QProcessEnvironment& environment);

// Makes the application object. When the platform cannot start after all
// (no server behind DISPLAY, a missing plugin, an unknown platform), Qt
// would abort with several lines: `fail` gets one line saying why and must
// not return (it ends the process).
std::unique_ptr<QApplication> startApplication(int& argc, char** argv,
                                               const std::function<void(const QString&)>& fail);
