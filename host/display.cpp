#include "display.h"

#include "hosterror.h"

#include <QApplication>
#include <QStringList>
#include <cstdlib>

namespace {

// What Qt says while its platform starts, kept until it has started (or
// told once in one line when it cannot).
struct StartMessages {
    struct Kept {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    QtMessageHandler previous = nullptr;
    QList<Kept> kept;
    std::function<void(const QString&)> fail;
};
StartMessages* starting = nullptr;

QString firstLine(const QString& text) {
    return text.section(u'\n', 0, 0).trimmed();
}

void whileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        starting->kept.append({type, QByteArray(context.category), message});
        return;
    }
    // The platform's first warning before the fatal message says which
    // server or plugin failed; the fatal one only that none could start.
    QString reason = firstLine(message);
    QString warning;
    for (const StartMessages::Kept& k : starting->kept) {
        if (k.type == QtDebugMsg || k.type == QtInfoMsg)
            continue;
        if (k.category.startsWith("qt.qpa")) {
            reason = firstLine(k.text);
            warning.clear();
            break;
        }
        if (warning.isEmpty())
            warning = firstLine(k.text);
    }
    if (!warning.isEmpty())
        reason = warning;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    starting->fail(QStringLiteral("the display cannot start (%1): %2")
                       .arg(platform.isEmpty() ? QStringLiteral("default platform")
                                               : QStringLiteral("QT_QPA_PLATFORM=") + platform,
                            reason));
    std::_Exit(1); // in case `fail` returned: Qt would abort
}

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

std::unique_ptr<QApplication> startApplication(int& argc, char** argv,
                                               const std::function<void(const QString&)>& fail) {
    StartMessages messages;
    messages.fail = fail;
    starting = &messages;
    messages.previous = qInstallMessageHandler(whileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(messages.previous);
    starting = nullptr;
    // Started: what Qt said meanwhile goes where it always goes.
    for (const StartMessages::Kept& k : messages.kept) {
        const QMessageLogContext context(nullptr, 0, nullptr, k.category.constData());
        if (messages.previous)
            messages.previous(k.type, context, k.text);
    }
    return application;
}
