/*
 * Finds, checks and opens the ERP database file. With no path, the demo database beside the
 * program is built only when nothing is there. Every path, including a freshly built demo, then
 * goes through problemWith before the ERP layer opens it. Any failure from the build, the checks
 * or the opening becomes one HostError of the form "path: problem".
 */
#include "databasefile.h"

#include "db/connection.h"
#include "erpdb/database.h"
#include "erpdb/demo.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The problem with the file at `path` as an ERP database, or empty.
QString problemWith(const QString& path) {
    // The checks run from cheapest to costliest, so a missing file, a directory or an empty file
    // each get their own message before any byte is read.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("database not found");
    if (info.isDir())
        return QStringLiteral("is a directory, not a database");
    if (!info.isFile())
        return QStringLiteral("is not a regular file");
    if (info.size() == 0)
        return QStringLiteral("is an empty file, not a database");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read: %1").arg(file.errorString());
    // The 16 bytes every SQLite 3 file starts with, the closing zero included. A file shorter than
    // that reads fewer bytes, so it fails the comparison as well.
    static const QByteArray sqliteHeader("SQLite format 3\0", 16);
    if (file.read(sqliteHeader.size()) != sqliteHeader)
        return QStringLiteral("is not an SQLite database");
    return {};
}

} // namespace

std::unique_ptr<kovrel::db::Connection> openHostDatabase(const QString& given,
                                                         const QString& programFolder) {
    QString path = given;
    if (path.isEmpty()) {
        path = QDir(programFolder).filePath(QStringLiteral("demo.db"));
        // Only a missing demo database is built; anything else at that
        // path goes through the same checks as a given file.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
            try {
                kovrel::erpdb::createDemoDatabase(path);
            } catch (const kovrel::Exception& e) {
                throw HostError(QStringLiteral("%1: cannot build the demo database: %2")
                                    .arg(path, e.message()));
            }
        }
    }
    // The demo path is checked too, so a built demo that is somehow unusable is refused in the
    // same way.
    if (const QString problem = problemWith(path); !problem.isEmpty())
        throw HostError(QStringLiteral("%1: %2").arg(path, problem));
    try {
        return kovrel::erpdb::openExistingDatabase(path);
    } catch (const kovrel::Exception& e) {
        throw HostError(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}
