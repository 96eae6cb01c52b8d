#include "report/render/outputfolder.h"

#include "report/render/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kovrel::report {

namespace {

// Linux's own limit on links met while resolving one path.
constexpr int kMaxLinks = 40;

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw EFCreateError(
        QStringLiteral("A pasta \"%1\" não pode ser usada: %2. Nada foi gravado nem "
                       "apagado nela.")
            .arg(QDir::toNativeSeparators(path), reason));
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QStringList parts(const QString& path) {
    return path.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

bool othersCanPlaceEntries(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return true; // what cannot be looked at is not trusted
    return (st.st_mode & S_IWOTH) != 0 || (st.st_uid != ::geteuid() && st.st_uid != 0);
}

bool isPlantedLinkCandidate(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    return othersCanPlaceEntries(folder);
}

QString makeOutputFolder(const QString& path) {
    // Resolved one name at a time, as the kernel does, so that every link
    // on the way is judged by the folder it lies in.
    QStringList pending = parts(QDir::cleanPath(QDir(QStringLiteral("/")).absoluteFilePath(path)));
    QString current = QStringLiteral("/");
    int links = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            current = QFileInfo(current).path();
            continue;
        }
        const QString next = current == QLatin1String("/") ? u'/' + name : current + u'/' + name;
        const QByteArray native = QFile::encodeName(next);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) {
            if (errno != ENOENT)
                refuse(next, systemError());
            // Made with the mode every new folder gets; one that appeared
            // meanwhile is judged below like any other.
            if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
                refuse(next, systemError());
            if (::lstat(native.constData(), &st) != 0)
                refuse(next, systemError());
        }
        if (S_ISLNK(st.st_mode)) {
            if (othersCanPlaceEntries(current))
                refuse(next, QStringLiteral("é um link numa pasta que outros usuários podem "
                                            "alterar (%1)")
                                 .arg(QDir::toNativeSeparators(current)));
            if (++links > kMaxLinks)
                refuse(next, QStringLiteral("links demais no caminho"));
            char buffer[4096];
            const ssize_t n = ::readlink(native.constData(), buffer, sizeof buffer - 1);
            if (n < 0)
                refuse(next, systemError());
            const QString destino = QFile::decodeName(QByteArray(buffer, int(n)));
            if (destino.startsWith(u'/'))
                current = QStringLiteral("/");
            pending = parts(destino) + pending;
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            refuse(next, QStringLiteral("não é uma pasta"));
        current = next;
    }
    return current;
}

} // namespace kovrel::report
