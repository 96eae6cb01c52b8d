#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace kovrel {
class Exception;
}

namespace kovrel::ui {

// No exception may cross Qt's event loop. Every handler that Qt calls
// (slots, event overrides that run the module's code, callbacks of our
// widgets) runs inside a guard; what it raises is handed on:
//   1. to the error handler of the nearest ui::Form around `context`;
//   2. else to the installed exception hook (the module's error handler);
//   3. else to the application's standard error box.
// Exceptions that are not kovrel::Exception reach the handler wrapped in
// one (className "Exception", message from what()).

// context: the object whose handler raised (a widget, a form, or null).
using ExceptionHook = std::function<void(const kovrel::Exception& error, QObject* context)>;

// A window whose own handler takes the errors raised inside it (a form):
// the error handler with the form's and the active control's names; empty:
// the module-wide route.
class ErrorHandling {
public:
    void setErrorHandler(ExceptionHook handler) { errorHandler_ = std::move(handler); }
    const ExceptionHook& errorHandler() const { return errorHandler_; }

protected:
    ~ErrorHandling() = default;

private:
    ExceptionHook errorHandler_;
};

// The module-wide hook; an empty hook restores the standard error box.
void setExceptionHook(ExceptionHook hook);
const ExceptionHook& exceptionHook();

// Routes a caught exception as described above. Never throws: a handler
// that raises itself falls back to the standard error box.
void handleException(std::exception_ptr error, QObject* context) noexcept;

// Runs f inside the guard.
template <class F> void guard(QObject* context, F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        handleException(std::current_exception(), context);
    }
}

// A callable for connect(): runs f inside the guard. f takes either all
// of the signal's arguments or none.
template <class F> auto guarded(QObject* context, F f) {
    return [ctx = QPointer<QObject>(context), f = std::move(f)](auto&&... args) mutable {
        guard(ctx.data(), [&] {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}

// connect() with the handler inside the guard; the connection ends with
// `context`.
template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, F f) {
    return QObject::connect(sender, signal, context, guarded(context, std::move(f)));
}

} // namespace kovrel::ui
