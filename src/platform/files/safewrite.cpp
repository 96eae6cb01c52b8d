/*
 * Writes files so that a failure never leaves a half-written target: the data goes to a temporary
 * file in the target's folder, is synced, takes the old file's mode and is renamed over the target
 * in one step. writeWhole drives a CheckedFile over the temporary file, and writeWholeByName hands
 * the temporary name to a library. Both first refuse files in use, and Temporary unlinks the
 * temporary file on any exception before the rename.
 */
#include "files/safewrite.h"

#include "files/filesinuse.h"
#include "files/ioerror.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovrel::files {

namespace {

// The name the file gets: a link is written through unless asked not to.
QString finalName(const QString& path, const WriteOptions& options) {
    const QFileInfo info(path);
    // With replaceLink, or with no link, the absolute path is used, so the rename replaces a link
    // itself; otherwise the resolved target is used, or the link's raw target when
    // canonicalFilePath is empty.
    if (options.replaceLink || !info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

mode_t finalMode(const QString& target) {
    struct stat existing {};
    // An existing regular file keeps all its permission bits; a new file gets 0666 minus the
    // umask, e.g. 0644 under umask 022.
    if (::lstat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    // umask() can only be read by setting it; set it straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary file unless it was put in place.
struct Temporary {
    QString path;
    bool kept = false;
    ~Temporary() {
        if (!kept && !path.isEmpty())
            ::unlink(QFile::encodeName(path).constData());
    }
};

void checkTarget(const QString& path, const QString& target, const WriteOptions& options) {
    if (options.programFile)
        return;
    // Both are checked, since the given path may be a link to a file in use.
    refuseFileInUse(path);
    refuseFileInUse(target);
}

} // namespace

CheckedFile::CheckedFile(const QString& path, const QString& shownAs) : shownAs_(shownAs) {
    fd_ =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throwWriteError(shownAs_, errno);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CheckedFile::~CheckedFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

qint64 CheckedFile::writeData(const char* data, qint64 size) {
    // After the first failure every later write fails at once, so errno_ keeps the first reason.
    if (errno_ != 0 || fd_ < 0)
        return -1;
    qint64 done = 0;
    // Loops over partial writes and retries a write interrupted by a signal.
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            errno_ = errno;
            setErrorString(ioErrorText(errno_));
            return -1;
        }
        done += n;
    }
    return size;
}

void CheckedFile::finish() {
    QIODevice::close();
    // A close failure is recorded only when no write failed; fd_ is cleared so the destructor does
    // not close it again.
    if (fd_ >= 0 && ::close(fd_) != 0 && errno_ == 0)
        errno_ = errno;
    fd_ = -1;
    if (errno_ != 0)
        throwWriteError(shownAs_, errno_);
}

QString makeTemporaryBeside(const QString& target, const QString& suffix) {
    const QFileInfo info(target);
    // The temporary file sits in the target's folder so the rename stays on one file system;
    // /a/b.pdf gives /a/.b.pdf.XXXXXX, with the X's replaced in place.
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") +
                                           info.fileName() + QStringLiteral(".XXXXXX") + suffix);
    const int fd = ::mkostemps(pattern.data(), int(QFile::encodeName(suffix).size()), O_CLOEXEC);
    if (fd < 0)
        throwWriteError(target, errno);
    ::close(fd);
    return QFile::decodeName(pattern);
}

void replaceWithTemporary(const QString& temporary, const QString& target) {
    const QByteArray temp = QFile::encodeName(temporary);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throwWriteError(target, errno);
    int failure = 0;
    if (::fsync(fd) != 0)
        failure = errno;
    else if (::fchmod(fd, finalMode(target)) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    // The rename happens only after fsync, chmod and close succeed; on failure the caller's
    // Temporary removes the temporary file.
    if (failure == 0 && std::rename(temp.constData(), QFile::encodeName(target).constData()) != 0)
        failure = errno;
    if (failure != 0)
        throwWriteError(target, failure);
}

void writeWhole(const QString& path, const std::function<void(QIODevice&)>& write,
                const WriteOptions& options) {
    const QString target = finalName(path, options);
    checkTarget(path, target, options);
    Temporary temp{makeTemporaryBeside(target)};
    {
        CheckedFile file(temp.path, path);
        try {
            write(file);
        } catch (...) {
            // A writer that gave up on a failed write: the system's reason.
            if (file.failure() != 0)
                throwWriteError(path, file.failure());
            throw;
        }
        file.finish();
    }
    replaceWithTemporary(temp.path, target);
    // Set only after the rename, so any exception above leaves the destructor to unlink the
    // temporary file.
    temp.kept = true;
}

void writeWhole(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    writeWhole(
        path, [&](QIODevice& device) { device.write(bytes); }, options);
}

void writeWholeByName(const QString& path, const std::function<void(const QString&)>& write,
                      const WriteOptions& options) {
    const QString target = finalName(path, options);
    checkTarget(path, target, options);
    Temporary temp{makeTemporaryBeside(target)};
    write(temp.path);
    replaceWithTemporary(temp.path, target);
    temp.kept = true;
}

} // namespace kovrel::files
