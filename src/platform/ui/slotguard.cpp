#include "ui/slotguard.h"

#include "text/exception.h"
#include "ui/application.h"

#include <QDebug>
#include <QWidget>

namespace kovrel::ui {

namespace {

ExceptionHook& hookSlot() {
    static ExceptionHook hook;
    return hook;
}

// The nearest form around `context` whose handler may take its errors. A
// window of its own that is not a form (a report preview) ends the search:
// it belongs to a screen for its place above that screen's modality, not
// for its errors. Popups (menus, drop-down calendars) are part of their form.
QWidget* handlingForm(QObject* context) {
    for (QObject* o = context; o; o = o->parent()) {
        auto* widget = qobject_cast<QWidget*>(o);
        if (!widget)
            continue;
        if (dynamic_cast<ErrorHandling*>(widget))
            return widget;
        if (widget->isWindow() && widget->windowType() != Qt::Popup)
            return nullptr;
    }
    return nullptr;
}

void deliver(const kovrel::Exception& error, QObject* context) {
    for (QWidget* form = handlingForm(context); form; form = handlingForm(form->parentWidget())) {
        if (const ExceptionHook& handler = dynamic_cast<ErrorHandling*>(form)->errorHandler()) {
            handler(error, context);
            return;
        }
    }
    if (const ExceptionHook& hook = hookSlot()) {
        hook(error, context);
        return;
    }
    Application::instance().showException(error);
}

} // namespace

void setExceptionHook(ExceptionHook hook) {
    hookSlot() = std::move(hook);
}

const ExceptionHook& exceptionHook() {
    return hookSlot();
}

void handleException(std::exception_ptr error, QObject* context) noexcept {
    // Turn whatever was raised into a kovrel::Exception for the handlers.
    auto route = [&](const kovrel::Exception& e) {
        try {
            deliver(e, context);
        } catch (...) {
            // A handler that fails itself: the standard box, and if even
            // that fails, the log; never out into the event loop.
            try {
                Application::instance().showException(e);
            } catch (...) {
                qCritical("kovrel: exception while reporting: %s", e.what());
            }
        }
    };
    try {
        std::rethrow_exception(error);
    } catch (const kovrel::EAbort&) {
        // A silent abort: the action ends, nobody is told.
    } catch (const kovrel::Exception& e) {
        route(e);
    } catch (const std::exception& e) {
        route(kovrel::Exception(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        route(kovrel::Exception(QStringLiteral("Exceção desconhecida")));
    }
}

} // namespace kovrel::ui
