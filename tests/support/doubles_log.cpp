/*
 * Reads the log that the recording doubles write, one JSON object per line. It also sets up scopes
 * that point the sibling loader at the doubles folder. DoublesLog passes the log path and the
 * raise message to the doubles through environment variables.
 */
#include "support/doubles_log.h"

#include "doubles/environment.h"
#include "host/siblinglibrary.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace kovrel::testing {

QList<DoubleCall> readDoublesLog(const QString& path) {
    QList<DoubleCall> calls;
    QFile file(path);
    // A missing or unreadable file gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // A line that does not parse as a JSON object becomes an empty object, so it is kept as a
        // call with empty library, export and args.
        const QJsonObject call = QJsonDocument::fromJson(line).object();
        calls.append({call.value("library").toString(), call.value("export").toString(),
                      call.value("args").toObject()});
    }
    return calls;
}

SiblingFolder::SiblingFolder(const QString& folder) {
    host::setSiblingLibraryFolder(folder);
}

SiblingFolder::~SiblingFolder() {
    host::setSiblingLibraryFolder({});
}

// Test programs are built into bin/, the doubles under tests/doubles/Lib.
QString doublesFolder() {
    return QDir::cleanPath(host::programFolder() + QStringLiteral("/../tests/doubles"));
}

// Members are built before this body runs, so the loader already points at the doubles and dir_
// exists for path(). Clearing the raise variable stops a leftover message from making the doubles
// raise.
DoublesLog::DoublesLog() : doubles_(doublesFolder()) {
    qputenv(doubles::kLogVariable, QFile::encodeName(path()));
    qunsetenv(doubles::kThrowVariable);
}

DoublesLog::~DoublesLog() {
    qunsetenv(doubles::kLogVariable);
    qunsetenv(doubles::kThrowVariable);
}

QString DoublesLog::path() const {
    return dir_.filePath(QStringLiteral("doubles.log"));
}

void DoublesLog::raiseInDoubles(const QString& message) {
    qputenv(doubles::kThrowVariable, message.toUtf8());
}

} // namespace kovrel::testing
