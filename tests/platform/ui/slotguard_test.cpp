/*
 * Tests how exceptions thrown by slots run through guard, guarded or connectGuarded are routed. An
 * exception goes first to the error handler of the Form whose control is the context. Without such
 * a handler it goes to the module-wide hook set by setExceptionHook, and without a hook to a
 * standard error box; it never leaves Qt's event loop. Exceptions not derived from Exception reach
 * the hook wrapped as class "Exception", and a hook that throws falls back to the box. Form also
 * runs formShow guarded and keeps change handlers silent while a LoadingScope is alive.
 */
#include "text/exception.h"
#include "ui/form.h"
#include "ui/scripteddialogs.h"
#include "ui/slotguard.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kovrel;
using namespace kovrel::ui;

namespace {

// One routed exception as a handler saw it: its class name, its message and the context object the
// slot ran for.
struct Caught {
    QString className;
    QString message;
    QObject* context = nullptr;
};

// Installs a module-wide hook for one test.
class HookScope {
public:
    // The destructor installs an empty hook, so the next test starts without this one.
    explicit HookScope(ExceptionHook hook) { setExceptionHook(std::move(hook)); }
    ~HookScope() { setExceptionHook({}); }
};

// Gives its own class name, so the tests can tell it apart from a foreign exception wrapped as
// "Exception".
class Erro : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("Erro"); }
};

} // namespace

TEST(SlotGuard, FormHandlerGetsTheExceptionBeforeTheModuleHook) {
    Form form("fTeste");
    auto* button = new QPushButton("&Ok", &form);
    button->setObjectName("btOk");
    QList<Caught> byForm;
    QList<Caught> byHook;
    form.setErrorHandler([&](const Exception& e, QObject* ctx) {
        byForm.append({e.className(), e.message(), ctx});
    });
    HookScope hook([&](const Exception& e, QObject* ctx) {
        byHook.append({e.className(), e.message(), ctx});
    });
    // The slot's context is the button, a child of the form, so the form's handler takes the
    // exception and the hook does not.
    connectGuarded(button, &QPushButton::clicked, button, [] { throw Erro("Saldo insuficiente"); });

    button->click(); // must not throw out of Qt
    ASSERT_EQ(byForm.size(), 1);
    EXPECT_EQ(byForm[0].className, "Erro");
    EXPECT_EQ(byForm[0].message, "Saldo insuficiente");
    EXPECT_EQ(byForm[0].context, button);
    EXPECT_TRUE(byHook.isEmpty());

    // An empty handler removes the form's route, so the same throw goes on to the hook.
    form.setErrorHandler({});
    button->click();
    ASSERT_EQ(byHook.size(), 1);
    EXPECT_EQ(byHook[0].className, "Erro");
}

// A window of its own that a form owns (a preview that joined a modal
// screen) keeps to the module-wide route: the form's handler is for the
// form's own controls.
TEST(SlotGuard, AWindowOwnedByAFormThatIsNoFormKeepsToTheModuleRoute) {
    Form form("fTeste");
    QStringList byForm;
    QStringList byHook;
    form.setErrorHandler([&](const Exception& e, QObject*) { byForm << e.message(); });
    HookScope hook([&](const Exception& e, QObject*) { byHook << e.message(); });
    // A top-level window parented to the form; its exceptions skip the form's handler.
    QWidget janela(&form, Qt::Window);
    guard(&janela, [] { throw Erro("Pasta de e-mail ausente"); });
    EXPECT_TRUE(byForm.isEmpty());
    EXPECT_EQ(byHook, QStringList{"Pasta de e-mail ausente"});
}

TEST(SlotGuard, WithoutHandlersTheStandardErrorBoxShowsIt) {
    ScriptedDialogs dialogs;
    QObject context;
    // With no form handler and no hook, each throw shows one Error box. Exception messages and std
    // exceptions' what() get a trailing period, and a thrown int shows a fixed text.
    guard(&context, [] { throw EConvertError("'x' is not a valid integer value"); });
    guard(nullptr, [] { throw std::runtime_error("falha externa"); });
    guard(nullptr, [] { throw 42; });
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(dialogs.shown()[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(dialogs.shown()[1].text, "falha externa.");
    EXPECT_EQ(dialogs.shown()[2].text, "Exceção desconhecida.");
}

TEST(SlotGuard, ForeignExceptionsReachTheHookWrapped) {
    QList<Caught> caught;
    HookScope hook([&](const Exception& e, QObject*) {
        caught.append({e.className(), e.message()});
    });
    guard(nullptr, [] { throw std::out_of_range("fora"); });
    ASSERT_EQ(caught.size(), 1);
    // The wrapper's class name is "Exception" and its message is the what() of the std exception.
    EXPECT_EQ(caught[0].className, "Exception");
    EXPECT_EQ(caught[0].message, "fora");
}

TEST(SlotGuard, AHookThatRaisesFallsBackToTheErrorBox) {
    ScriptedDialogs dialogs;
    // The hook's own exception is dropped: the box shows the original message with its period, not
    // the hook's text.
    HookScope hook([](const Exception&, QObject*) { throw std::runtime_error("o log falhou"); });
    guard(nullptr, [] { throw EInvalidOperation("original"); });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "original.");
}

TEST(SlotGuard, GuardedPassesSignalArgumentsOrNone) {
    QPushButton button;
    button.setCheckable(true);
    bool seen = false;
    int calls = 0;
    // guarded fits the lambda's parameters. The first lambda takes clicked's bool, which is true
    // after a click on a checkable button; the second takes no arguments. One click runs each
    // lambda once.
    QObject::connect(&button, &QPushButton::clicked, &button,
                     guarded(&button, [&](bool checked) { seen = checked; }));
    QObject::connect(&button, &QPushButton::clicked, &button, guarded(&button, [&] { ++calls; }));
    button.click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(calls, 1);
}

namespace {
class ShowFails : public Form {
public:
    ShowFails() : Form("fMostra") {}
    int shows = 0;

protected:
    // Throws on every show. The test shows, hides and shows again to check that formShow runs each
    // time and that each throw reaches the form's handler with the form as context.
    void formShow() override {
        ++shows;
        throw Erro("na abertura");
    }
};
} // namespace

TEST(SlotGuard, ShowHandlerRunsGuardedOnEveryShow) {
    ShowFails form;
    QList<Caught> caught;
    form.setErrorHandler([&](const Exception& e, QObject* ctx) {
        caught.append({e.className(), e.message(), ctx});
    });
    form.show();
    form.hide();
    form.show();
    EXPECT_EQ(form.shows, 2);
    ASSERT_EQ(caught.size(), 2);
    EXPECT_EQ(caught[0].context, &form);
}

TEST(Form, ChangeHandlersAreSilentWhileLoading) {
    Form form("fCarga");
    auto* button = new QPushButton(&form);
    int changes = 0;
    // Scopes count depth: after the inner scope ends the form is still loading, so neither click
    // inside the scopes runs the handler. Only the last click counts.
    form.connectChange(button, &QPushButton::clicked, [&] { ++changes; });
    {
        Form::LoadingScope loading(form);
        {
            Form::LoadingScope nested(form);
            button->click();
        }
        EXPECT_TRUE(form.isLoading());
        button->click();
    }
    EXPECT_FALSE(form.isLoading());
    button->click();
    EXPECT_EQ(changes, 1);
}
