#pragma once

#include <QProcessEnvironment>

// Raises HostError (one line) when the environment names no display the
// Qt platform can open, before QApplication would abort the process: the
// X11 platform needs DISPLAY, Wayland needs WAYLAND_DISPLAY; a platform
// without a display server (offscreen, ...) always does.
void requireDisplay(const QProcessEnvironment& environment);
