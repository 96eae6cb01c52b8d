#pragma once

#include "ui/dialogs.h"
#include "ui/slotguard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QPointer>
#include <functional>

namespace kovrel::ui {

// Base of the module's forms. objectName is the form's name ("fDatas");
// the form registers itself in the application's form registry while it
// lives. Modal results follow the original: a button bound to a result
// closes the form with it; the close box gives mrCancel; Escape clicks the
// cancel button when there is one and does nothing otherwise.
// The form's own exception handler (setErrorHandler) takes the errors of
// its handlers before the module-wide route (ui/slotguard.h).
class Form : public QDialog, public ErrorHandling {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    int modalResult() const { return result(); }
    // Closes the form with the result (as setting ModalResult did).
    void setModalResult(int result) { done(result); }
    // Clicking the button closes the form with the result.
    void bindModalResult(QAbstractButton* button, int result);
    // The button Escape clicks (Cancel = True).
    void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    QAbstractButton* cancelButton() const { return cancelButton_; }
    // Shows the form modally through the dialog service.
    int showModal();

    // Loading: while the program fills the controls, change handlers stay
    // silent. Scopes nest.
    bool isLoading() const { return loading_ > 0; }
    class LoadingScope {
    public:
        explicit LoadingScope(Form& form) : form_(&form) { ++form_->loading_; }
        ~LoadingScope() {
            if (form_)
                --form_->loading_;
        }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;

    private:
        QPointer<Form> form_;
    };

    // connect() for change handlers: guarded, and skipped while loading.
    template <class Sender, class Signal, class F>
    QMetaObject::Connection connectChange(Sender* sender, Signal signal, F f) {
        return QObject::connect(sender, signal, this,
                                guarded(this, [this, f = std::move(f)](auto&&... args) mutable {
                                    if (isLoading())
                                        return;
                                    if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                                        f(std::forward<decltype(args)>(args)...);
                                    else
                                        f();
                                }));
    }
    // connect() for a list's handler of the user's choice: f(row) runs when
    // the user makes an entry current and selected, by a mouse press (on
    // every press, once both are done) or by a key. Guarded, and skipped
    // while loading like a change handler, so code that sets the list's
    // entry runs nothing.
    template <class F> void connectPick(QAbstractItemView* view, F f) {
        auto pick = [f = std::move(f)](int row) mutable {
            if constexpr (std::is_invocable_v<F&, int>)
                f(row);
            else
                f();
        };
        connectChange(view, &QAbstractItemView::pressed,
                      [pick](const QModelIndex& entry) mutable { pick(entry.row()); });
        // A press makes the entry current before it selects it: the press
        // signal above stands for it. An entry made current unselected
        // (the first focus of a list) is no choice.
        connectChange(view->selectionModel(), &QItemSelectionModel::currentChanged,
                      [pick, view](const QModelIndex& entry, const QModelIndex&) mutable {
                          if (QApplication::mouseButtons() == Qt::NoButton &&
                              view->selectionModel()->isSelected(entry))
                              pick(entry.row());
                      });
    }
    // connect() for other handlers: guarded.
    template <class Sender, class Signal, class F>
    QMetaObject::Connection connectHandler(Sender* sender, Signal signal, F f) {
        return connectGuarded(sender, signal, this, std::move(f));
    }

    // Translation hook point: the module's translator, installed once,
    // retitles a form and its components (see ui/components.h).
    using Translator = std::function<void(Form& form)>;
    static void setTranslator(Translator translator);
    static const Translator& translator();
    // Runs the installed translator on this form (nothing when none).
    void translate();

    // The form whose handler is running (the nearest Form around a widget).
    static Form* formOf(QObject* object);

    // A form shown without modality while a modal screen is open joins
    // that screen (ui/windowowner.h), so it takes input.
    void setVisible(bool visible) override;

protected:
    // Runs (guarded) each time the form is shown by the program.
    virtual void formShow() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    int loading_ = 0;
    QPointer<QAbstractButton> cancelButton_;
};

} // namespace kovrel::ui
