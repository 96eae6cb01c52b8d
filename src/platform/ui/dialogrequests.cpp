/*
 * Builds the plain data that describes a message box or a file dialog, apart from any widget.
 * Button kinds become captions and modal results, the caller's text and filter strings are
 * rewritten into the forms Qt shows, and the result of Escape is picked from a request's buttons.
 * The results are values the dialog code in dialogs.cpp passes on to the boxes it opens.
 */
#include "ui/dialogrequests.h"

#include "ui/apptitle.h"

#include <QCoreApplication>
#include <QStringList>

namespace kovrel::ui {

DialogButton standardButton(MsgDlgBtn kind) {
    // Qt's own button texts, so they speak the program's language (Qt's
    // translations, installed by the application object).
    const auto qt = [](const char* text) {
        // The "QPlatformTheme" context looks up Qt's own translated text; when no translation is
        // installed, the English source text comes back unchanged.
        return QCoreApplication::translate("QPlatformTheme", text);
    };
    switch (kind) {
    case MsgDlgBtn::Yes:
        return {kind, qt("&Yes"), mrYes};
    case MsgDlgBtn::No:
        return {kind, qt("&No"), mrNo};
    case MsgDlgBtn::OK:
        return {kind, qt("OK"), mrOk};
    case MsgDlgBtn::Cancel:
        return {kind, qt("Cancel"), mrCancel};
    case MsgDlgBtn::Abort:
        return {kind, qt("Abort"), mrAbort};
    case MsgDlgBtn::Retry:
        return {kind, qt("Retry"), mrRetry};
    case MsgDlgBtn::Ignore:
        return {kind, qt("Ignore"), mrIgnore};
    case MsgDlgBtn::All:
        return {kind, QStringLiteral("&Todos"), mrAll}; // Qt has no such button
    case MsgDlgBtn::NoToAll:
        return {kind, qt("N&o to All"), mrNoToAll};
    case MsgDlgBtn::YesToAll:
        return {kind, qt("Yes to &All"), mrYesToAll};
    }
    // Reached only for a value outside the enumerators, such as one cast from an int; that kind
    // gets OK's caption and result.
    return {kind, qt("OK"), mrOk};
}

MessageRequest messageRequest(MsgDlgType type, const QString& text, const QList<MsgDlgBtn>& buttons,
                              const QString& caption) {
    MessageRequest request;
    request.type = type;
    request.text = text;
    request.caption = caption;
    // Buttons keep the caller's order; a kind given twice yields two buttons, and an empty list
    // yields a box with no buttons.
    for (MsgDlgBtn b : buttons)
        request.buttons.append(standardButton(b));
    return request;
}

QString standardCaption(MsgDlgType type) {
    // Boxes whose caller names no caption carry the program's window name.
    (void)type;
    return applicationTitle();
}

QString displayText(const QString& text) {
    QString out = text;
    // CR LF is replaced before lone CRs, so "a\r\nb" becomes one break ("a\nb") and not the two
    // that the second pass alone would make.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

int escapeResult(const MessageRequest& request) {
    // The preference runs Cancel, then No, then OK, whatever order the buttons are in: Yes/No
    // gives mrNo, and OK/Cancel gives mrCancel; Abort/Retry/Ignore matches none and falls to
    // mrCancel.
    for (MsgDlgBtn wanted : {MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::OK})
        for (const DialogButton& b : request.buttons)
            if (b.kind == wanted)
                return b.result;
    return mrCancel;
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are read in description/pattern pairs: "Textos|*.txt;*.log" gives "Textos (*.txt
    // *.log)"; a trailing description with no pattern part gets "(*)".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        patterns.replace(u';', u' ');
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        // Keeps "Imagens (*.png)|*.png" as "Imagens (*.png)" instead of appending the patterns a
        // second time.
        out << (description.endsWith(tail) ? description : description + u' ' + tail);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace kovrel::ui
