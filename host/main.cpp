// kovrel-host: plays the ERP's main program for the report module. Every
// failure ends the program with one line on stderr and a non-zero status.
#include "databasefile.h"
#include "db/connection.h"
#include "display.h"
#include "host/siblinglibrary.h"
#include "loadedmodule.h"
#include "mainwindow.h"
#include "options.h"
#include "session.h"

#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

void printLine(std::FILE* stream, const QString& text) {
    // One line, whatever the message held.
    QString line = text.simplified();
    std::fputs(qPrintable(QStringLiteral("kovrel-host: ") + line + u'\n'), stream);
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
    // Before anything is built: without a display QApplication aborts.
    requireDisplay(QProcessEnvironment::systemEnvironment());

    const QString folder = kovrel::host::programFolder();
    const QString modulePath = QDir(folder).filePath(QStringLiteral("libkovrel.so"));
    requireModuleFile(modulePath);

    const auto connection = openHostDatabase(options.database, folder);
    std::unique_ptr<HostSession> login;
    try {
        login = std::make_unique<HostSession>(*connection, options.empresa, options.usuario);
    } catch (const kovrel::Exception& e) {
        throw HostError(QStringLiteral("%1: %2").arg(connection->path(), e.message()));
    }
    HostSession& session = *login;
    QApplication application(argc, argv);
    LoadedModule module(modulePath);
    if (options.relatorioGerencial) {
        module.imprimeRelatorio(*connection, session.empresa(), session.usuario());
        return 0;
    }
    MainWindow window(*connection, session, module);
    window.form()->show();
    return QApplication::exec();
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
