// kovrel-host: plays the ERP's main program for the report module. Every
// failure ends the program with one line on stderr and a non-zero status.
#include "db/connection.h"
#include "erpdb/database.h"
#include "erpdb/demo.h"
#include "host/exports.h"
#include "host/siblinglibrary.h"
#include "options.h"
#include "session.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

void printLine(std::FILE* stream, const QString& text) {
    // One line, whatever the message held.
    QString line = text.simplified();
    std::fputs(qPrintable(QStringLiteral("kovrel-host: ") + line + u'\n'), stream);
}

QString databasePath(const QString& given, const QString& programFolder) {
    if (given.isEmpty()) {
        const QString demo = QDir(programFolder).filePath(QStringLiteral("demo.db"));
        if (!QFileInfo::exists(demo))
            kovrel::erpdb::createDemoDatabase(demo);
        return demo;
    }
    // Opening would create a missing file: a typing error must not give
    // an empty database.
    if (!QFileInfo(given).isFile())
        throw HostError(QStringLiteral("database not found: %1").arg(given));
    return given;
}

int run(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const HostOptions options = parseHostOptions(arguments);
    if (options.help) {
        std::fputs(qPrintable(hostUsage()), stdout);
        return 0;
    }

    const QString folder = kovrel::host::programFolder();
    const QString modulePath = QDir(folder).filePath(QStringLiteral("libkovrel.so"));
    if (!QFileInfo(modulePath).isFile())
        throw HostError(QStringLiteral("module not found: %1").arg(modulePath));

    const auto connection = kovrel::erpdb::openDatabase(databasePath(options.database, folder));
    HostSession session(*connection, options.empresa, options.usuario);
    QApplication application(argc, argv);

    auto module = kovrel::host::SiblingLibrary::fromPath(modulePath);
    if (!module.isLoaded())
        throw HostError(module.errorString());
    auto* imprimeRelatorio =
        module.function<kovrel::host::ImprimeRelatorioProc>(kovrel::host::kImprimeRelatorio);
    if (!imprimeRelatorio)
        throw HostError(module.errorString());
    try {
        imprimeRelatorio(connection->hostHandle(), session.empresa(), session.usuario());
    } catch (...) {
        // The exception object's code lives in the module.
        module.keepLoaded();
        throw;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        printLine(stderr, e.message() + QStringLiteral(" (see --help)"));
        return kUsageStatus;
    } catch (const kovrel::Exception& e) {
        printLine(stderr, e.message());
    } catch (const std::exception& e) {
        printLine(stderr, QString::fromLocal8Bit(e.what()));
    }
    return kFailureStatus;
}
