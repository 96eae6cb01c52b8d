/*
 * Tests the application layer. UnitRegistry runs registered start-up and shut-down callbacks,
 * FormRegistry finds live forms by object name, and FormClassRegistry builds forms from registered
 * class names. The Application singleton ties these to the QApplication, Qt's translator, the
 * default locale and the error box. Several tests use the same Application::instance() and the
 * host QApplication, so later tests see earlier ones' effects. The death test runs in a child
 * process so it can destroy that QApplication.
 */
#include "text/exception.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;

// startUp and shutDown each run only once: the second call of each adds nothing to the log.
// Finalisers run in the reverse of registration order, and uPlain, which has no callbacks, logs
// nothing.
TEST(UnitRegistry, StartsInOrderOnceAndShutsDownInReverse) {
    UnitRegistry units;
    QStringList log;
    for (const char* name : {"uA", "uB", "uC"}) {
        const QString n = QString::fromLatin1(name);
        units.add(
            n, [&log, n] { log << "init " + n; }, [&log, n] { log << "fin " + n; });
    }
    units.add(QStringLiteral("uPlain")); // a unit without work at load
    units.startUp();
    units.startUp();
    units.shutDown();
    units.shutDown();
    EXPECT_EQ(log, QStringList({"init uA", "init uB", "init uC", "fin uC", "fin uB", "fin uA"}));
}

// uB throws during startUp, so uC never starts. startedNames lists only uA, and shutDown finalises
// only uA, so the finalisers of uB and uC never run.
TEST(UnitRegistry, FailedInitialisationFinalisesOnlyTheStartedUnits) {
    UnitRegistry units;
    QStringList log;
    units.add(
        "uA", [&] { log << "init uA"; }, [&] { log << "fin uA"; });
    units.add(
        "uB", [] { throw EInvalidOperation("sem banco"); }, [&] { log << "fin uB"; });
    units.add(
        "uC", [&] { log << "init uC"; }, [&] { log << "fin uC"; });
    EXPECT_THROW(units.startUp(), EInvalidOperation);
    EXPECT_EQ(units.startedNames(), QStringList({"uA"}));
    units.shutDown();
    EXPECT_EQ(log, QStringList({"init uA", "fin uA"}));
}

// A name can be registered only once, and add is refused once startUp has run.
TEST(UnitRegistry, RefusesDuplicatesAndLateRegistration) {
    UnitRegistry units;
    units.add("uA", {});
    EXPECT_THROW(units.add("uA", {}), EInvalidOperation);
    units.startUp();
    EXPECT_THROW(units.add("uB", {}), EInvalidOperation);
}

// Finalisers run in reverse order, and one that throws does not stop the rest. uC and uA both log,
// and then shutDown raises uB's exception.
TEST(UnitRegistry, EveryFinalisationRunsWhenOneRaises) {
    UnitRegistry units;
    QStringList log;
    units.add("uA", {}, [&] { log << "fin uA"; });
    units.add("uB", {}, [] { throw EInvalidOperation("falhou"); });
    units.add("uC", {}, [&] { log << "fin uC"; });
    units.startUp();
    EXPECT_THROW(units.shutDown(), EInvalidOperation);
    EXPECT_EQ(log, QStringList({"fin uC", "fin uA"}));
}

// find ignores case and returns nullptr for an unknown or empty name. A deleted form drops out on
// its own, so count falls to 0 without any remove call.
TEST(FormRegistry, FindsByNameIgnoringCaseAndForgetsDestroyedForms) {
    FormRegistry forms;
    auto* a = new QWidget;
    a->setObjectName("fProgCompras");
    forms.add(a);
    EXPECT_EQ(forms.find("FPROGCOMPRAS"), a);
    EXPECT_EQ(forms.find("fOutro"), nullptr);
    EXPECT_EQ(forms.find(""), nullptr);
    delete a;
    EXPECT_EQ(forms.find("fProgCompras"), nullptr);
    EXPECT_EQ(forms.count(), 0);
}

// The factory runs only when no form of that name is registered. Once first is deleted, the next
// call builds a new form, and made rises to 2.
TEST(FormRegistry, CreatesUnlessRegistered) {
    FormRegistry forms;
    int made = 0;
    auto make = [&]() -> QWidget* {
        ++made;
        auto* w = new QWidget;
        w->setObjectName("fConciliacao");
        return w;
    };
    QWidget* first = forms.findOrCreate<QWidget>("fConciliacao", make);
    QWidget* second = forms.findOrCreate<QWidget>("fConciliacao", make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    delete first;
    QWidget* third = forms.findOrCreate<QWidget>("fConciliacao", make);
    EXPECT_EQ(made, 2);
    delete third;
}

// Constructing a Form registers it with the application's FormRegistry under its object name, and
// deleting it removes the entry.
TEST(FormRegistry, UiFormsRegisterThemselvesWithTheApplication) {
    QPointer<Form> form = new Form("fDatas");
    EXPECT_EQ(Application::instance().forms().find("fdatas"), form.data());
    delete form;
    EXPECT_EQ(Application::instance().forms().find("fDatas"), nullptr);
}

class Registered : public Form {
public:
    // The constructor fixes the object name fRegistrado, which the test checks on the widget built
    // by class name.
    explicit Registered(QWidget* parent = nullptr) : Form("fRegistrado", parent) {}
};

// Class names match regardless of case. An empty, blank or unknown name gives nullptr rather than
// raising, and after unregisterClass the name gives nullptr too. unique_ptr owns the built widget.
TEST(FormClassRegistry, CreatesByNameUntilUnregistered) {
    FormClassRegistry classes;
    classes.registerClass<Registered>("TfRegistrado");
    EXPECT_TRUE(classes.isRegistered("tfregistrado"));
    std::unique_ptr<QWidget> made(classes.create("TFREGISTRADO"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), "fRegistrado");
    EXPECT_NE(dynamic_cast<Registered*>(made.get()), nullptr);

    EXPECT_EQ(classes.create(""), nullptr);
    EXPECT_EQ(classes.create("   "), nullptr);
    EXPECT_EQ(classes.create("TfOutro"), nullptr);

    classes.unregisterClass("TfRegistrado");
    EXPECT_FALSE(classes.isRegistered("TfRegistrado"));
    EXPECT_EQ(classes.create("TfRegistrado"), nullptr);
}

// create passes on an exception thrown by the factory instead of turning it into nullptr.
TEST(FormClassRegistry, FactoryFailurePropagates) {
    FormClassRegistry classes;
    classes.registerClass("TfQuebrado",
                          [](QWidget*) -> QWidget* { throw EInvalidOperation("quebrado"); });
    EXPECT_THROW(classes.create("TfQuebrado"), EInvalidOperation);
}

// When a QApplication already exists, ensureQApplication returns that one and does not take
// ownership of it.
TEST(Application, ReusesTheHostQApplication) {
    QApplication* host = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(Application::instance().ensureQApplication(), host);
    EXPECT_FALSE(Application::instance().ownsQApplication());
}

// Qt's own dialogs (print, save, open) speak Brazilian Portuguese.
TEST(Application, InstallsQtsPortugueseTextsOnce) {
    // The translated text can only come out in Portuguese if Qt's translations are installed.
    // After a second ensureQApplication there is still just one QTranslator child, so the
    // translator is not installed twice.
    const auto saveAs = [] { return QCoreApplication::translate("QFileDialog", "Save As"); };
    Application::instance().ensureQApplication();
    EXPECT_EQ(saveAs(), QStringLiteral("Salvar como"));
    Application::instance().ensureQApplication();
    EXPECT_EQ(QApplication::instance()->findChildren<QTranslator*>().size(), 1);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

// The program's locale: Qt's number and date displays read pt-BR.
TEST(Application, MakesBrazilianPortugueseTheDefaultLocale) {
    Application::instance().ensureQApplication();
    // A default-constructed QLocale is the default locale, so these values show what
    // ensureQApplication set: a comma for decimals, a point for thousands, and day/month/year
    // dates.
    const QLocale locale;
    EXPECT_EQ(locale.name(), "pt_BR");
    EXPECT_EQ(locale.toString(25000.5, 'f', 2), "25.000,50");
    EXPECT_EQ(locale.toString(QDate(2026, 12, 13), QLocale::ShortFormat), "13/12/2026");
    EXPECT_EQ(locale.monthName(12, QLocale::ShortFormat), "dez.");
}

// createForm's forms are freed by shutDown, and QPointer turns null when that happens. The form
// deleted beforehand by its caller must not be freed a second time.
TEST(Application, ShutDownFreesTheFormsItOwnsButNotFreedOnes) {
    Application& app = Application::instance();
    QPointer<Form> kept = app.createForm<Form>("fMantido");
    QPointer<Form> freed = app.createForm<Form>("fLiberado");
    EXPECT_EQ(app.forms().find("fMantido"), kept.data());
    delete freed.data(); // its creator frees it first
    app.shutDown();
    EXPECT_TRUE(kept.isNull());
}

TEST(Application, StandardErrorBoxEndsTheMessageWithAFullStop) {
    struct Case {
        QString message;
        QString shown;
    };
    // An empty message stays empty, and one ending in '.' or ')' is left as it is. A message
    // ending in a letter or a digit gains a full stop.
    const Case cases[] = {
        {"Campo obrigatório", "Campo obrigatório."},
        {"Já termina.", "Já termina."},
        {"Entre parênteses (x)", "Entre parênteses (x)"}, // ')' sorts before '.'
        {"Valor 10", "Valor 10."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::exceptionText(c.message), c.shown) << c.message.toStdString();

    // ScriptedDialogs records the boxes shown while it is alive. showException must give one Error
    // box titled with the application title, with the message ending in a full stop and only an OK
    // button.
    ScriptedDialogs dialogs;
    Application::instance().showException(EConvertError("'x' is not a valid integer value"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& box = dialogs.shown().first();
    EXPECT_EQ(box.type, MsgDlgType::Error);
    EXPECT_EQ(box.caption, Application::instance().title());
    EXPECT_EQ(box.text, "'x' is not a valid integer value.");
    EXPECT_EQ(box.buttons, QStringList({"OK"}));
}

// A host without Qt: the module makes its own QApplication and releases
// it at shut-down. Runs in a child process, where the test program's own
// QApplication is torn down first.
TEST(ApplicationDeathTest, CreatesAndKeepsItsOwnQApplicationWhenTheHostHasNone) {
    // With the threadsafe style the child re-runs the test program before running the statement.
    // Each failed check adds its own power of two to the exit code, so a non-zero code tells which
    // checks failed. std::_Exit leaves without running static destructors or atexit handlers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QCoreApplication::instance()->~QCoreApplication();
            int failures = QCoreApplication::instance() == nullptr ? 0 : 1;
            Application& app = Application::instance();
            QApplication* own = app.ensureQApplication();
            failures += own && QCoreApplication::instance() == own ? 0 : 2;
            failures += app.ownsQApplication() ? 0 : 4;
            failures += app.ensureQApplication() == own ? 0 : 8; // kept, not remade
            failures +=
                QCoreApplication::translate("QFileDialog", "Save As") == "Salvar como" ? 0 : 32;
            app.createForm<Form>("fProprio")->show();
            app.shutDown();
            failures += QCoreApplication::instance() == nullptr ? 0 : 16;
            std::_Exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}
