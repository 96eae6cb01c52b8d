#pragma once

#include "ui/apptitle.h"
#include "ui/classregistry.h"
#include "ui/formregistry.h"
#include "ui/unitregistry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QApplication;
class QTranslator;

namespace kovrel {
class Exception;
}

namespace kovrel::ui {

// The module's application object. The module lives inside a host
// process: it reuses the host's QApplication when there is one and
// otherwise creates one of its own, which it keeps until shutDown().
// It owns the forms created "with the application as owner", the unit
// start-up order, the form registry and the class registry.
class Application : public QObject {
    Q_OBJECT
public:
    // The one application object of the process (made on first use).
    static Application& instance();

    // The QApplication the module runs on: the host's, or one of our own
    // made now. Raises EInvalidOperation when the process runs a
    // QCoreApplication without widgets. Either way Qt's own texts (print,
    // file and message dialogs) are translated to Brazilian Portuguese.
    QApplication* ensureQApplication();
    bool ownsQApplication() const { return ownQApp_ != nullptr; }

    UnitRegistry& units() { return units_; }
    FormRegistry& forms() { return forms_; }
    FormClassRegistry& classes() { return classes_; }

    // Runs the units' initialisations (after making sure a QApplication
    // exists).
    void startUp();
    // Frees the owned forms that are still alive, runs the units'
    // finalisations in reverse order and releases our own QApplication.
    void shutDown();
    // Frees the owned forms that are still alive. The module's unload
    // calls it: this object outlives the module, their classes do not.
    void freeForms();

    // Takes ownership of a form: it is deleted by shutDown() unless its
    // creator frees it first.
    void adopt(QWidget* form);
    // Creates a form of type T owned by the application and registers it.
    template <class T, class... Args> T* createForm(Args&&... args) {
        T* form = new T(std::forward<Args>(args)...);
        adopt(form);
        forms_.add(form);
        return form;
    }

    // Whether the process has begun to exit (exit() called, from main's
    // return or from inside the event loop, as Qt does when the display
    // goes away). Known once watchProcessExit() has been called after
    // main started, e.g. when a module loads: its own clean-up must not
    // touch widgets then, Qt's globals may already be gone.
    static void watchProcessExit();
    static bool processExiting();

    // The title the standard error box carries.
    QString title() const { return applicationTitle(); }
    void setTitle(const QString& title) { setApplicationTitle(title); }

    // The standard error box: the message (with a full stop added when it
    // ends in another character), an error icon and one OK button.
    void showException(const kovrel::Exception& error);
    static QString exceptionText(const QString& message);

private:
    Application() = default;
    ~Application() override;

    UnitRegistry units_;
    FormRegistry forms_;
    FormClassRegistry classes_;
    void installQtTranslations(QApplication* app);

    QList<QPointer<QWidget>> owned_;
    QPointer<QTranslator> qtTranslator_; // a child of the QApplication it serves
    std::unique_ptr<QApplication> ownQApp_;
};

} // namespace kovrel::ui
