/*
 * Keeps a process-wide registry of the files the program uses, and refuses a save that would
 * overwrite one of them or a file mapped into the process. InUse and InUseSource add an entry
 * under the mutex when built and erase it by id when destroyed. refusalToWrite copies the entries,
 * expands each to its names and compares them with the path, first by folder and name and then by
 * device and inode, and last checks /proc/self/maps. refuseFileInUse turns a refusal into
 * EInOutError.
 */
#include "files/filesinuse.h"

#include "text/exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace kovrel::files {

namespace {

struct Entry {
    Use use;
    QString path;
    // Set only by InUseSource and called at check time; when set, it is used instead of path.
    std::function<QString()> source;
};

struct Registry {
    QMutex mutex;
    std::map<int, Entry> entries;
    // Each entry takes its key from this counter, so a destructor erases only its own entry.
    int next = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

struct Identity {
    dev_t dev;
    ino_t ino;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const QString& path, bool followLink) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    const int rc = followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st);
    if (rc != 0)
        return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

// The same entry of the same folder, whether or not it exists now.
bool sameName(const QString& a, const QString& b) {
    const QFileInfo x(a), y(b);
    if (x.fileName() != y.fileName())
        return false;
    // Folders are compared by device and inode, so two spellings of one folder match; if the
    // folder is missing, the names never match.
    const auto folderA = identityOf(x.absolutePath(), true);
    return folderA && folderA == identityOf(y.absolutePath(), true);
}

bool sameFile(const QString& target, const QString& used) {
    if (sameName(target, used))
        return true;
    // Otherwise the used file must exist, and the target matches when it, or a link at the target
    // itself, has the same device and inode; hard links match too.
    const auto usedId = identityOf(used, true);
    if (!usedId)
        return false;
    return identityOf(target, true) == usedId || identityOf(target, false) == usedId;
}

QStringList namesOf(const Entry& e) {
    const QString path = e.source ? e.source() : e.path;
    // A source with no path yet gives no names, so it refuses nothing.
    if (path.isEmpty())
        return {};
    if (e.use != Use::Database)
        return {path};
    // SQLite keeps these beside the database while it is open.
    return {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
            path + QStringLiteral("-shm")};
}

// The executable and every library mapped into the process.
bool isMappedFile(const QString& path) {
    const auto target = identityOf(path, true);
    if (!target)
        return false;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // address perms offset dev inode path
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || !f[5].startsWith('/'))
            continue;
        const QList<QByteArray> dev = f[3].split(':');
        if (dev.size() != 2)
            continue;
        bool ok1 = false, ok2 = false, ok3 = false;
        // The device column is hexadecimal major:minor, so "08:01" gives major 8 and minor 1,
        // which makedev combines to compare with st_dev; the inode column is decimal.
        const unsigned major = dev[0].toUInt(&ok1, 16);
        const unsigned minor = dev[1].toUInt(&ok2, 16);
        const qulonglong inode = f[4].toULongLong(&ok3);
        if (ok1 && ok2 && ok3 && makedev(major, minor) == target->dev && inode == target->ino)
            return true;
    }
    return false;
}

QString describe(Use use) {
    switch (use) {
    case Use::Database:
        return QStringLiteral("o banco de dados aberto pelo programa");
    case Use::Settings:
        return QStringLiteral("o arquivo de configurações do programa");
    case Use::ErrorLog:
        return QStringLiteral("o registro de erros do programa");
    case Use::Program:
        break;
    }
    return QStringLiteral("parte do programa em execução (o programa ou uma de suas bibliotecas)");
}

QString refusal(const QString& path, Use use) {
    return QStringLiteral("O arquivo \"%1\" não pode ser gravado: é %2. Nada foi gravado.")
        .arg(QDir::toNativeSeparators(path), describe(use));
}

} // namespace

InUse::InUse(const QString& path, Use use) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    id_ = r.next++;
    // The path is made absolute now, against the current folder at construction.
    r.entries.emplace(id_, Entry{use, QFileInfo(path).absoluteFilePath(), {}});
}

InUse::~InUse() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.entries.erase(id_);
}

InUseSource::InUseSource(Use use, std::function<QString()> path) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    id_ = r.next++;
    r.entries.emplace(id_, Entry{use, {}, std::move(path)});
}

InUseSource::~InUseSource() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.entries.erase(id_);
}

QString refusalToWrite(const QString& path) {
    if (path.isEmpty())
        return {};
    // The entries are copied and the lock is released before comparing, so the source callbacks
    // and file system calls run without the mutex held.
    std::vector<Entry> entries;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        for (const auto& [id, e] : r.entries)
            entries.push_back(e);
    }
    for (const Entry& e : entries)
        for (const QString& used : namesOf(e))
            if (sameFile(path, used))
                return refusal(path, e.use);
    // Registered files are checked first, so such a file is named by its own use rather than as
    // part of the program.
    if (isMappedFile(path))
        return refusal(path, Use::Program);
    return {};
}

void refuseFileInUse(const QString& path) {
    const QString why = refusalToWrite(path);
    if (!why.isEmpty())
        throw EInOutError(why);
}

} // namespace kovrel::files
