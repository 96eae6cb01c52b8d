#include "ui/dialogrequests.h"

#include "ui/apptitle.h"

#include <QStringList>

namespace kovrel::ui {

DialogButton standardButton(MsgDlgBtn kind) {
    switch (kind) {
    case MsgDlgBtn::Yes:
        return {kind, QStringLiteral("&Yes"), mrYes};
    case MsgDlgBtn::No:
        return {kind, QStringLiteral("&No"), mrNo};
    case MsgDlgBtn::OK:
        return {kind, QStringLiteral("OK"), mrOk};
    case MsgDlgBtn::Cancel:
        return {kind, QStringLiteral("Cancel"), mrCancel};
    case MsgDlgBtn::Abort:
        return {kind, QStringLiteral("&Abort"), mrAbort};
    case MsgDlgBtn::Retry:
        return {kind, QStringLiteral("&Retry"), mrRetry};
    case MsgDlgBtn::Ignore:
        return {kind, QStringLiteral("&Ignore"), mrIgnore};
    case MsgDlgBtn::All:
        return {kind, QStringLiteral("&All"), mrAll};
    case MsgDlgBtn::NoToAll:
        return {kind, QStringLiteral("N&o to All"), mrNoToAll};
    case MsgDlgBtn::YesToAll:
        return {kind, QStringLiteral("Yes to &All"), mrYesToAll};
    }
    return {kind, QStringLiteral("OK"), mrOk};
}

MessageRequest messageRequest(MsgDlgType type, const QString& text, const QList<MsgDlgBtn>& buttons,
                              const QString& caption) {
    MessageRequest request;
    request.type = type;
    request.text = text;
    request.caption = caption;
    for (MsgDlgBtn b : buttons)
        request.buttons.append(standardButton(b));
    return request;
}

QString standardCaption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Warning");
    case MsgDlgType::Error:
        return QStringLiteral("Error");
    case MsgDlgType::Information:
        return QStringLiteral("Information");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Confirm");
    case MsgDlgType::Custom:
        break;
    }
    return applicationTitle();
}

QString displayText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

int escapeResult(const MessageRequest& request) {
    for (MsgDlgBtn wanted : {MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::OK})
        for (const DialogButton& b : request.buttons)
            if (b.kind == wanted)
                return b.result;
    return mrCancel;
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        patterns.replace(u';', u' ');
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        out << (description.endsWith(tail) ? description : description + u' ' + tail);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace kovrel::ui
