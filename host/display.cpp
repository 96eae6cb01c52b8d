#include "display.h"

#include "session.h"

#include <QStringList>

namespace {

bool canOpen(const QString& platform, const QProcessEnvironment& environment) {
    const auto has = [&](const char* name) {
        return !environment.value(QLatin1String(name)).isEmpty();
    };
    // "xcb:arguments" and "wayland-egl" name the same servers.
    const QString name = platform.section(u':', 0, 0).trimmed();
    if (name == QLatin1String("xcb"))
        return has("DISPLAY");
    if (name.startsWith(QLatin1String("wayland")))
        return has("WAYLAND_DISPLAY");
    return !name.isEmpty();
}

} // namespace

void requireDisplay(const QProcessEnvironment& environment) {
    const QString platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // Qt tries the platforms of the list in turn; without one it picks
    // the session's own server.
    const QStringList candidates =
        platforms.isEmpty() ? QStringList{QStringLiteral("xcb"), QStringLiteral("wayland")}
                            : platforms.split(u';', Qt::SkipEmptyParts);
    for (const QString& candidate : candidates)
        if (canOpen(candidate, environment))
            return;
    throw HostError(
        platforms.isEmpty()
            ? QStringLiteral("no display: DISPLAY and WAYLAND_DISPLAY are not set (start it in a "
                             "desktop session, or set QT_QPA_PLATFORM=offscreen)")
            : QStringLiteral("no display for QT_QPA_PLATFORM=%1").arg(platforms));
}
