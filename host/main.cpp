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
#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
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
    const auto application = startApplication(argc, argv, [](const QString& reason) {
        printLine(stderr, reason);
        std::fflush(stderr);
        std::_Exit(kFailureStatus);
    });
    // The program's locale, before any window: pt-BR, Qt's texts included.
    kovrel::ui::Application::instance().ensureQApplication();

    const QString folder = kovrel::host::programFolder();
    const QString modulePath = QDir(folder).filePath(QStringLiteral("libkovrel.so"));
    requireModuleFile(modulePath);

    const auto connection = openHostDatabase(options.database, folder);
    std::unique_ptr<HostSession> login;
    try {
        login = std::make_unique<HostSession>(*connection, options.empresa, options.usuario);
    } catch (const kovrel::Exception& e) {
        // The demo is rebuilt only when its file is missing.
        const QString remedy = options.database.isEmpty()
                                   ? QStringLiteral(" (delete it to have the demo built again)")
                                   : QString();
        throw HostError(QStringLiteral("%1: %2%3").arg(connection->path(), e.message(), remedy));
    }
    HostSession& session = *login;
    LoadedModule module(modulePath);
    if (options.relatorioGerencial) {
        module.imprimeRelatorio(*connection, session.empresa(), session.usuario());
        return 0;
    }
    std::unique_ptr<MainWindow> window;
    try {
        window = std::make_unique<MainWindow>(*connection, session, module);
    } catch (const HostError&) {
        throw;
    } catch (const kovrel::Exception& e) {
        // Every start-up failure names the file it comes from: the module
        // when it lacks what the main window needs, else the database.
        const bool fromModule = dynamic_cast<const kovrel::EInvalidOperation*>(&e) != nullptr;
        throw HostError(QStringLiteral("%1: %2").arg(fromModule ? modulePath : connection->path(),
                                                     e.message()));
    }
    window->form()->show();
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
