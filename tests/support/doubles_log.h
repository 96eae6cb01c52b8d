#pragma once

// Reading what the recording sibling libraries (tests/doubles) received.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace kovrel::testing {

struct DoubleCall {
    QString library;    // "Posvel"
    QString exportName; // "EnviarEmail"
    QJsonObject args;   // by argument name, as the double recorded them
};

// Every call recorded in the log file, oldest first; none when the file
// does not exist.
QList<DoubleCall> readDoublesLog(const QString& path);

// Points the doubles at a fresh log in a temporary folder while it lives
// (environment variables: one test at a time per process).
class DoublesLog {
public:
    DoublesLog();
    ~DoublesLog();
    DoublesLog(const DoublesLog&) = delete;
    DoublesLog& operator=(const DoublesLog&) = delete;

    QString path() const;
    QList<DoubleCall> calls() const { return readDoublesLog(path()); }
    // Makes every double raise with this message after recording.
    void raiseInDoubles(const QString& message);

private:
    QTemporaryDir dir_;
};

} // namespace kovrel::testing
