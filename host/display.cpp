#include "display.h"

#include "hosterror.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What the platform's libraries write straight to the standard error
// while Qt starts (the Wayland client's "XDG_RUNTIME_DIR is invalid or
// not set"), kept in a file of its own until the start is over.
class StartOutput {
public:
    StartOutput() {
        std::fflush(stderr);
        kept_ = ::memfd_create("kovrel-host-start", MFD_CLOEXEC);
        saved_ = kept_ < 0 ? -1 : ::dup(STDERR_FILENO);
        if (saved_ < 0 || ::dup2(kept_, STDERR_FILENO) < 0)
            close();
    }
    ~StartOutput() { close(); }
    StartOutput(const StartOutput&) = delete;
    StartOutput& operator=(const StartOutput&) = delete;

    // Puts the standard error back and returns what was written meanwhile.
    QByteArray end() {
        QByteArray text;
        if (saved_ < 0)
            return text;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        char buffer[4096];
        ::lseek(kept_, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(kept_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, n);
        close();
        return text;
    }

private:
    void close() {
        if (saved_ >= 0)
            ::close(saved_);
        if (kept_ >= 0)
            ::close(kept_);
        saved_ = kept_ = -1;
    }
    int kept_ = -1;
    int saved_ = -1;
};

// What Qt says while its platform starts, kept until it has started (or
// told once in one line when it cannot).
struct StartMessages {
    StartOutput* output = nullptr;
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
    // The libraries' own lines are told by the one line.
    starting->output->end();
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
    StartOutput output;
    messages.output = &output;
    messages.fail = fail;
    starting = &messages;
    messages.previous = qInstallMessageHandler(whileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(messages.previous);
    starting = nullptr;
    const QByteArray written = output.end();
    std::fwrite(written.constData(), 1, std::size_t(written.size()), stderr);
    // Started: what Qt said meanwhile goes where it always goes.
    for (const StartMessages::Kept& k : messages.kept) {
        const QMessageLogContext context(nullptr, 0, nullptr, k.category.constData());
        if (messages.previous)
            messages.previous(k.type, context, k.text);
    }
    return application;
}
