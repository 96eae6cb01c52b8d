#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kovrel::ui {

// The original's modal results.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2, // also the result of the window's close box
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// Message box kinds (the icon) and buttons.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll };

struct DialogButton {
    MsgDlgBtn kind = MsgDlgBtn::OK;
    QString caption; // as shown; "&" marks the accelerator
    int result = mrOk;
};

// The platform's caption and result of a button kind ("&Sim" / 6, ...),
// in the program's language.
DialogButton standardButton(MsgDlgBtn kind);

struct MessageRequest {
    MsgDlgType type = MsgDlgType::Information;
    QString caption; // window caption; empty: the kind's standard caption
    QString text;    // as given by the caller (a lone CR is a line break)
    QList<DialogButton> buttons;
};

// A request with the standard buttons of the given kinds.
MessageRequest messageRequest(MsgDlgType type, const QString& text, const QList<MsgDlgBtn>& buttons,
                              const QString& caption = {});

// The window caption of a box whose caller gives none: the program's
// window name (applicationTitle, "FENKWin"), whatever the kind.
QString standardCaption(MsgDlgType type);
// The text as a box shows it: CR LF and a lone CR become line breaks.
QString displayText(const QString& text);
// The result of the close box or Escape: the Cancel button's result, else
// the No button's, else OK's; close box always gives mrCancel.
int escapeResult(const MessageRequest& request);

struct InputRequest {
    QString caption;
    QString prompt;
    QString value; // the edit's starting text; the typed text on OK
};

// An open or save dialog of files.
struct FileRequest {
    enum Kind { Open, Save } kind = Open;
    QWidget* parent = nullptr; // the window the box belongs to; none: the active one
    QString title;
    QString initialDir;
    QString filter;      // the original's form: "Description|*.ext;*.ext2|Description 2|..."
    QString defaultExt;  // without the dot: added to a name typed without an extension
    int filterIndex = 0; // the filter offered first; on OK, the one chosen (from 0)
    bool confirmOverwrite = false; // a save asks before replacing a file
    QString fileName;              // the chosen file on OK
};

// The filter in Qt's form ("Description (*.ext *.ext2);;..."). A
// description that already ends with its patterns in parentheses is kept
// as it is; one without patterns offers every file.
QString qtFileFilter(const QString& filter);

} // namespace kovrel::ui
