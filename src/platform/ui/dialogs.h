#pragma once

#include "ui/dialogrequests.h"

#include <QList>
#include <QString>

class QDialog;

namespace kovrel::ui {

// Where boxes and modal forms go. The default backend shows real Qt
// dialogs; tests install ScriptedDialogs (ui/scripteddialogs.h).
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Shows the box modally; returns the pressed button's result, or
    // mrCancel for the close box.
    virtual int message(const MessageRequest& request) = 0;
    // Shows an input box; true and request.value updated on OK.
    virtual bool input(InputRequest& request) = 0;
    // Shows the form modally; returns its modal result.
    virtual int modal(QDialog& form) = 0;
    // Shows a file dialog; true and request.fileName set on OK. A backend
    // without file dialogs answers as cancelled.
    virtual bool file(FileRequest& request);
};

// The dialog service every form uses.
class Dialogs {
public:
    static int message(const MessageRequest& request);
    static int messageDlg(const QString& text, MsgDlgType type, const QList<MsgDlgBtn>& buttons,
                          const QString& caption = {});
    // One OK button.
    static int information(const QString& text, const QString& caption = {});
    static int warning(const QString& text, const QString& caption = {});
    static int error(const QString& text, const QString& caption = {});
    // Yes and No: mrYes or mrNo (mrCancel from the close box).
    static int confirm(const QString& text, const QString& caption = {});

    // The platform's input query: true on OK, with value replaced.
    static bool inputQuery(const QString& caption, const QString& prompt, QString& value);
    // The platform's input box: the typed text on OK, the default on Cancel.
    static QString inputBox(const QString& caption, const QString& prompt,
                            const QString& defaultValue);

    // Shows a form modally and returns its modal result.
    static int showModal(QDialog& form);

    // Open and save dialogs: true on OK, with request.fileName set.
    static bool fileDialog(FileRequest& request);

    // The current backend; null restores the real dialogs. The caller
    // keeps ownership.
    static void setBackend(DialogBackend* backend);
    static DialogBackend& backend();
};

} // namespace kovrel::ui
