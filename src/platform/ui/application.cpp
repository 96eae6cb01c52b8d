#include "ui/application.h"

#include "text/exception.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace kovrel::ui {

Application& Application::instance() {
    static Application* app = new Application; // lives to the end of the process
    return *app;
}

Application::~Application() = default;

QApplication* Application::ensureQApplication() {
    if (QCoreApplication* core = QCoreApplication::instance()) {
        if (auto* gui = qobject_cast<QApplication*>(core)) {
            installQtTranslations(gui);
            return gui;
        }
        throw EInvalidOperation(
            QStringLiteral("O programa hospedeiro não tem interface gráfica (QApplication)"));
    }
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "kovrel";
    static char* argv[] = {name, nullptr};
    ownQApp_ = std::make_unique<QApplication>(argc, argv);
    // The module's forms are top-level windows; closing the last one must
    // not end a loop that belongs to the module's caller.
    ownQApp_->setQuitOnLastWindowClosed(false);
    installQtTranslations(ownQApp_.get());
    return ownQApp_.get();
}

void Application::installQtTranslations(QApplication* app) {
    if (qtTranslator_ && qtTranslator_->parent() == app)
        return;
    // Qt's date pickers, number displays and file dialogs follow the
    // default locale; files, SQL and exports keep their explicit formats.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* translator = new QTranslator(app);
    // Without the translation files Qt's texts simply stay in English.
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    qtTranslator_ = translator;
}

void Application::startUp() {
    ensureQApplication();
    units_.startUp();
}

void Application::shutDown() {
    // Forms first: their destructors may still use what the units made.
    freeForms();
    units_.shutDown();
    ownQApp_.reset();
}

void Application::freeForms() {
    const auto owned = std::exchange(owned_, {});
    for (const QPointer<QWidget>& form : owned)
        delete form.data();
}

void Application::adopt(QWidget* form) {
    if (!form)
        return;
    owned_.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
    if (!owned_.contains(form))
        owned_.append(form);
}

QString Application::exceptionText(const QString& message) {
    // The standard box ends the sentence with a full stop.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void Application::showException(const kovrel::Exception& error) {
    MessageRequest request =
        messageRequest(MsgDlgType::Error, exceptionText(error.message()), {MsgDlgBtn::OK}, title());
    Dialogs::message(request);
}

namespace {
std::atomic<bool> saindo{false};
std::once_flag vigia;
} // namespace

void Application::watchProcessExit() {
    // Registered after main started, so it runs before the libraries'
    // own finalisers; it lives in this library, which stays loaded.
    std::call_once(vigia, [] { std::atexit([] { saindo = true; }); });
}

bool Application::processExiting() {
    return saindo;
}

} // namespace kovrel::ui
