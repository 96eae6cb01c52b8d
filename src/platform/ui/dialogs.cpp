#include "ui/dialogs.h"

#include "ui/messagedialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace kovrel::ui {

bool DialogBackend::file(FileRequest&) {
    return false;
}

namespace {

// The file dialog's list with its dates in the program's locale: Qt's file
// model writes them in the machine's ("13 Dec 2026").
class LocalDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kModifiedColumn = 3;
        if (index.column() == kModifiedColumn && role == Qt::DisplayRole)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)),
                                          QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

class RealDialogs : public DialogBackend {
public:
    int message(const MessageRequest& request) override {
        MessageDialog box(request, QApplication::activeWindow());
        return box.exec();
    }
    bool input(InputRequest& request) override {
        InputDialog box(request, QApplication::activeWindow());
        if (box.exec() != mrOk)
            return false;
        request.value = box.value();
        return true;
    }
    int modal(QDialog& form) override { return form.exec(); }
    bool file(FileRequest& request) override {
        // A folder that does not exist opens the current one with no name
        // filled in: the box would take the missing folder for a file name.
        const QString folder =
            QFileInfo(request.initialDir).isDir() ? request.initialDir : QDir::currentPath();
        QFileDialog box(QApplication::activeWindow(), request.title, folder,
                        qtFileFilter(request.filter));
        box.setProxyModel(new LocalDates(&box));
        if (request.kind == FileRequest::Save) {
            box.setAcceptMode(QFileDialog::AcceptSave);
            // The original's save dialogs replace a file without asking.
            box.setOption(QFileDialog::DontConfirmOverwrite);
            box.setDefaultSuffix(request.defaultExt);
        } else {
            box.setFileMode(QFileDialog::ExistingFile);
        }
        if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
            return false;
        request.fileName = box.selectedFiles().constFirst();
        return true;
    }
};

RealDialogs& realDialogs() {
    static RealDialogs real;
    return real;
}

DialogBackend*& current() {
    static DialogBackend* backend = nullptr;
    return backend;
}

} // namespace

void Dialogs::setBackend(DialogBackend* backend) {
    current() = backend;
}

DialogBackend& Dialogs::backend() {
    return current() ? *current() : realDialogs();
}

int Dialogs::message(const MessageRequest& request) {
    return backend().message(request);
}

int Dialogs::messageDlg(const QString& text, MsgDlgType type, const QList<MsgDlgBtn>& buttons,
                        const QString& caption) {
    return message(messageRequest(type, text, buttons, caption));
}

int Dialogs::information(const QString& text, const QString& caption) {
    return messageDlg(text, MsgDlgType::Information, {MsgDlgBtn::OK}, caption);
}

int Dialogs::warning(const QString& text, const QString& caption) {
    return messageDlg(text, MsgDlgType::Warning, {MsgDlgBtn::OK}, caption);
}

int Dialogs::error(const QString& text, const QString& caption) {
    return messageDlg(text, MsgDlgType::Error, {MsgDlgBtn::OK}, caption);
}

int Dialogs::confirm(const QString& text, const QString& caption) {
    return messageDlg(text, MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No}, caption);
}

bool Dialogs::inputQuery(const QString& caption, const QString& prompt, QString& value) {
    InputRequest request{caption, prompt, value};
    if (!backend().input(request))
        return false;
    value = request.value;
    return true;
}

QString Dialogs::inputBox(const QString& caption, const QString& prompt,
                          const QString& defaultValue) {
    QString value = defaultValue;
    return inputQuery(caption, prompt, value) ? value : defaultValue;
}

int Dialogs::showModal(QDialog& form) {
    return backend().modal(form);
}

bool Dialogs::fileDialog(FileRequest& request) {
    return backend().file(request);
}

} // namespace kovrel::ui
