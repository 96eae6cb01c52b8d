#include "report/render/outputfile.h"

#include "report/render/errors.h"
#include "report/render/outputfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace kovrel::report {

void throwCannotCreate(const QString& path, const QString& reason) {
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

void giveFinalFileMode(const QString& temporary, const QString& target) {
    struct stat existing {};
    mode_t mode;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // umask() can only be read by setting it; set it straight back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(QFile::encodeName(temporary).constData(), mode);
}

void writeOutputFile(const QString& path, const std::function<void(QIODevice&)>& write) {
    // QSaveFile writes through a link to its target; a link others may
    // have planted is replaced instead.
    if (isPlantedLinkCandidate(path)) {
        writeOutputFileByName(path, [&](const QString& temporary) {
            QFile file(temporary);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throwCannotCreate(path, file.errorString());
            write(file);
            if (file.error() != QFileDevice::NoError || !file.flush())
                throwCannotCreate(path, file.errorString());
        });
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwCannotCreate(path, file.errorString());
    write(file);
    if (file.error() != QFileDevice::NoError)
        throwCannotCreate(path, file.errorString());
    if (!file.commit())
        throwCannotCreate(path, file.errorString());
}

void writeOutputFileByName(const QString& path, const std::function<void(const QString&)>& write) {
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open())
        throwCannotCreate(path, temp.errorString());
    temp.close();
    write(temp.fileName());
    // A planted link's target is none of this file's business.
    giveFinalFileMode(temp.fileName(),
                      isPlantedLinkCandidate(path) ? QString() : target.absoluteFilePath());
    // rename() replaces the target in one step on the same file system.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throwCannotCreate(path, QString::fromLocal8Bit(std::strerror(errno)));
    temp.setAutoRemove(false);
}

} // namespace kovrel::report
