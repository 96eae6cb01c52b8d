/*
 * Each form adds itself to the application's form registry on construction and removes itself on
 * destruction. Every way of closing goes through done(): bound buttons, Escape through the cancel
 * button, and reject, which returns mrCancel. Handlers run through guard or guarded, so the error
 * route sees their errors. One translator, held in a function-local static, is shared by all
 * forms.
 */
#include "ui/form.h"

#include "ui/application.h"
#include "ui/windowowner.h"
#include "ui/windowsize.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShowEvent>

namespace kovrel::ui {

namespace {

Form::Translator& translatorSlot() {
    static Form::Translator translator;
    return translator;
}

} // namespace

Form::Form(QWidget* parent) : Form(QString(), parent) {}

Form::Form(const QString& name, QWidget* parent) : QDialog(parent) {
    if (!name.isEmpty())
        setObjectName(name);
    // Forms are windows of their own, with the platform's close box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Application::instance().forms().add(this);
}

Form::~Form() {
    Application::instance().forms().remove(this);
}

// The result is captured by value, so each bound button closes the form with its own result.
void Form::bindModalResult(QAbstractButton* button, int result) {
    connect(button, &QAbstractButton::clicked, this,
            guarded(this, [this, result] { setModalResult(result); }));
}

int Form::showModal() {
    return Dialogs::showModal(*this);
}

void Form::setTranslator(Translator translator) {
    translatorSlot() = std::move(translator);
}

const Form::Translator& Form::translator() {
    return translatorSlot();
}

void Form::translate() {
    // An empty std::function tests false, so nothing runs until a translator is installed.
    if (const Translator& t = translatorSlot())
        t(*this);
}

// The walk starts at the object itself, so a Form passed in is returned as is.
Form* Form::formOf(QObject* object) {
    for (QObject* o = object; o; o = o->parent())
        if (auto* form = qobject_cast<Form*>(o))
            return form;
    return nullptr;
}

void Form::setVisible(bool visible) {
    // Only the hidden-to-visible step joins and fits, before Qt shows the window, so repeated show
    // calls do not refit it.
    if (visible && !isVisible()) {
        joinActiveModal(*this);
        fitToScreen(*this);
    }
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window manager's re-show (un-minimise) is not the program's show.
    if (!event->spontaneous())
        guard(this, [this] { formShow(); });
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape is taken here. It is accepted even with no usable cancel button, so
    // QDialog's own Escape handling, which would reject, never runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelButton_ && cancelButton_->isEnabled() && cancelButton_->isVisible())
            cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's close box calls reject, which would return Rejected (0); here it returns mrCancel.
void Form::reject() {
    done(mrCancel);
}

} // namespace kovrel::ui
