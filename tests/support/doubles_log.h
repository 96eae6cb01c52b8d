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

// The test tree's folder of recording doubles: its Lib/ holds them.
QString doublesFolder();

// Points the sibling loader at `folder` (its Lib/ holds the libraries)
// while it lives; the program's folder again afterwards.
class SiblingFolder {
public:
    explicit SiblingFolder(const QString& folder);
    ~SiblingFolder();
    SiblingFolder(const SiblingFolder&) = delete;
    SiblingFolder& operator=(const SiblingFolder&) = delete;
};

// While it lives, the sibling libraries load from the test tree's folder
// of recording doubles, and the doubles write to a fresh log in a
// temporary folder (process-wide: one test at a time per process).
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
    SiblingFolder doubles_;
    QTemporaryDir dir_;
};

} // namespace kovrel::testing
