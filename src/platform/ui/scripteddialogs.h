#pragma once

#include "ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

namespace kovrel::ui {

// A dialog backend for tests: answers come from a queue, every box and
// modal form is recorded, nothing ever blocks. Installed for its lifetime.
//
//   ScriptedDialogs dialogs;
//   dialogs.answerButton(u"Não"_s);
//   EXPECT_EQ(Confirma(...), mrNo);
//   EXPECT_EQ(dialogs.shown().at(0).text, ...);
//
// A box shown with no answer queued (or with an answer of another kind
// first in line) is recorded as unanswered and closed as by its close box
// (mrCancel; an input box is cancelled).
class ScriptedDialogs : public DialogBackend {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Message boxes.
    void answer(int result);                   // press the button with this result
    void answerButton(const QString& caption); // press the button with this caption ("&" ignored)
    void answerCloseBox();                     // close the window
    // Input boxes.
    void answerInput(const QString& text); // type the text and press OK
    void cancelInput();
    // Modal forms: the form is shown (its show handlers run), `fill` works
    // on it and returns the modal result; returning mrNone takes the result
    // the form set itself (e.g. by a button click). The form is hidden again.
    void answerModal(std::function<int(QDialog& form)> fill);
    void answerModal(int result);
    // File dialogs.
    void answerFile(const QString& fileName); // choose the file and press OK
    void cancelFile();

    struct Shown {
        enum Kind { Message, Input, Modal, File } kind = Message;
        MsgDlgType type = MsgDlgType::Information;
        QString caption;
        QString text;        // message text, input prompt
        QStringList buttons; // captions, in order
        QList<int> results;  // the buttons' results
        QString formName;    // modal forms: objectName
        QString value;       // input boxes: the starting text
        FileRequest file;    // file dialogs: the request as made (caption: its title)
        int result = mrNone; // what the box or form returned
        bool answered = true;
    };
    const QList<Shown>& shown() const { return shown_; }
    // The texts of the message boxes shown so far, in order.
    QStringList messages() const;
    int unanswered() const;
    int pending() const { return static_cast<int>(queue_.size()); }
    void clear();

    int message(const MessageRequest& request) override;
    bool input(InputRequest& request) override;
    int modal(QDialog& form) override;
    bool file(FileRequest& request) override;

private:
    struct ButtonResult {
        int result;
    };
    struct ButtonCaption {
        QString caption;
    };
    struct CloseBox {};
    struct InputText {
        QString text;
    };
    struct InputCancel {};
    struct ModalFill {
        std::function<int(QDialog&)> fill;
    };
    struct FileChosen {
        QString fileName;
    };
    struct FileCancel {};
    using Answer = std::variant<ButtonResult, ButtonCaption, CloseBox, InputText, InputCancel,
                                ModalFill, FileChosen, FileCancel>;

    QList<Answer> queue_;
    QList<Shown> shown_;
    DialogBackend* previous_ = nullptr;
};

} // namespace kovrel::ui
