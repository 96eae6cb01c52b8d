/*
 * Runs poppler's pdftotext and pdfinfo as child processes and returns their standard output as
 * UTF-8 text, so the tests can inspect the PDFs they wrote.
 */
#include "poppler.h"

#include <QProcess>

namespace poppler {

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that fails to start or runs past 30 seconds yields an empty string, so the
    // callers' contains checks fail instead of hanging.
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString text(const QString& pdfPath) {
    // "-" as the output file sends the text to standard output, which run collects.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                QStringLiteral("-")});
}

QString info(const QString& pdfPath, int firstPage, int lastPage) {
    return run(QStringLiteral("pdfinfo"),
               {QStringLiteral("-f"), QString::number(firstPage), QStringLiteral("-l"),
                QString::number(lastPage), pdfPath});
}

} // namespace poppler
