/*
 * Implements the queued test backend. The constructor installs it in Dialogs and keeps the
 * previous backend, which the destructor restores; nested instances must therefore end in reverse
 * order. Each answer call appends one variant to queue_. Each backend call looks only at the head
 * of the queue, takes it if its kind fits, and records a Shown either way. An answer of the wrong
 * kind stays at the head and holds back every later answer until a matching call or clear().
 */
#include "ui/scripteddialogs.h"

#include <QDialog>

namespace kovrel::ui {

namespace {

// "&&" is a literal ampersand and is protected by a placeholder: "&Sim" becomes "Sim", and "A &&
// B" becomes "A & B".
QString withoutAccelerator(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

} // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(&Dialogs::backend()) {
    Dialogs::setBackend(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::setBackend(previous_);
}

void ScriptedDialogs::answer(int result) {
    queue_.append(ButtonResult{result});
}

void ScriptedDialogs::answerButton(const QString& caption) {
    queue_.append(ButtonCaption{caption});
}

void ScriptedDialogs::answerCloseBox() {
    queue_.append(CloseBox{});
}

void ScriptedDialogs::answerInput(const QString& text) {
    queue_.append(InputText{text});
}

void ScriptedDialogs::cancelInput() {
    queue_.append(InputCancel{});
}

void ScriptedDialogs::answerModal(std::function<int(QDialog&)> fill) {
    queue_.append(ModalFill{std::move(fill)});
}

void ScriptedDialogs::answerModal(int result) {
    queue_.append(ModalFill{[result](QDialog&) { return result; }});
}

void ScriptedDialogs::answerFile(const QString& fileName) {
    queue_.append(FileChosen{fileName});
}

void ScriptedDialogs::cancelFile() {
    queue_.append(FileCancel{});
}

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Message)
            texts << s.text;
    return texts;
}

int ScriptedDialogs::unanswered() const {
    int n = 0;
    for (const Shown& s : shown_)
        if (!s.answered)
            ++n;
    return n;
}

void ScriptedDialogs::clear() {
    queue_.clear();
    shown_.clear();
}

int ScriptedDialogs::message(const MessageRequest& request) {
    Shown s;
    s.kind = Shown::Message;
    s.type = request.type;
    // An empty caption is recorded as the standard caption for the box type.
    s.caption = request.caption.isEmpty() ? standardCaption(request.type) : request.caption;
    s.text = request.text;
    for (const DialogButton& b : request.buttons) {
        s.buttons << b.caption;
        s.results << b.result;
    }
    // The defaults describe a box closed by its close box. They stand when the queue is empty or
    // its head does not fit.
    s.result = mrCancel;
    s.answered = false;
    if (!queue_.isEmpty()) {
        const Answer& a = queue_.first();
        if (const auto* r = std::get_if<ButtonResult>(&a)) {
            // A result is accepted only if some button returns it. answer(mrYes) on an OK-only box
            // leaves the box unanswered and the answer still queued.
            if (s.results.contains(r->result)) {
                s.result = r->result;
                s.answered = true;
            }
        } else if (const auto* c = std::get_if<ButtonCaption>(&a)) {
            // Accelerators are ignored on both sides, and the first matching button wins. If no
            // caption matches, the answer stays queued.
            for (const DialogButton& b : request.buttons)
                if (withoutAccelerator(b.caption) == withoutAccelerator(c->caption)) {
                    s.result = b.result;
                    s.answered = true;
                    break;
                }
        } else if (std::holds_alternative<CloseBox>(a)) {
            s.answered = true;
        }
        if (s.answered)
            queue_.removeFirst();
    }
    shown_.append(s);
    return s.result;
}

bool ScriptedDialogs::input(InputRequest& request) {
    Shown s;
    s.kind = Shown::Input;
    s.caption = request.caption;
    s.text = request.prompt;
    s.value = request.value;
    s.result = mrCancel;
    s.answered = false;
    bool ok = false;
    if (!queue_.isEmpty()) {
        const Answer& a = queue_.first();
        if (const auto* t = std::get_if<InputText>(&a)) {
            // The caller's value is overwritten only by typed text; a cancelled or unanswered box
            // leaves it unchanged.
            request.value = t->text;
            ok = true;
            s.answered = true;
            s.result = mrOk;
        } else if (std::holds_alternative<InputCancel>(a)) {
            s.answered = true;
        }
        if (s.answered)
            queue_.removeFirst();
    }
    shown_.append(s);
    return ok;
}

int ScriptedDialogs::modal(QDialog& form) {
    Shown s;
    s.kind = Shown::Modal;
    s.caption = form.windowTitle();
    s.formName = form.objectName();
    s.result = mrCancel;
    s.answered = false;
    const bool have = !queue_.isEmpty() && std::holds_alternative<ModalFill>(queue_.first());
    // Shown for real (offscreen in tests) so that the form's show handlers
    // run as they would; never a nested event loop.
    form.setResult(mrNone);
    form.show();
    if (have) {
        const ModalFill fill = std::get<ModalFill>(queue_.takeFirst());
        int r = mrNone;
        try {
            // If the fill throws, the form is hidden and the exception passes on. The answer is
            // already dequeued and no Shown is recorded.
            r = fill.fill(form);
        } catch (...) {
            form.hide();
            throw;
        }
        // A non-mrNone return from fill wins; otherwise the result the form set itself is used; if
        // neither is set, mrCancel. Example: fill clicks OK and returns mrNone, and the form's
        // mrOk is recorded.
        s.result = r != mrNone ? r : form.result();
        if (s.result == mrNone)
            s.result = mrCancel;
        s.answered = true;
    }
    // An unanswered form therefore ends with mrCancel as its result.
    form.setResult(s.result);
    form.hide();
    shown_.append(s);
    return s.result;
}

bool ScriptedDialogs::file(FileRequest& request) {
    Shown s;
    s.kind = Shown::File;
    s.caption = request.title;
    // Copied before fileName is written, so the record holds the request as it was made.
    s.file = request;
    s.result = mrCancel;
    s.answered = false;
    bool ok = false;
    if (!queue_.isEmpty()) {
        const Answer& a = queue_.first();
        if (const auto* f = std::get_if<FileChosen>(&a)) {
            request.fileName = f->fileName;
            ok = true;
            s.answered = true;
            s.result = mrOk;
        } else if (std::holds_alternative<FileCancel>(a)) {
            s.answered = true;
        }
        if (s.answered)
            queue_.removeFirst();
    }
    shown_.append(s);
    return ok;
}

} // namespace kovrel::ui
