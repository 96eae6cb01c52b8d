/*
 * Puts every message, input, modal-form and file box behind one replaceable backend. The static
 * Dialogs calls build a request and hand it to the installed backend, or to a real one created on
 * first use when none is installed. The real backend shows MessageDialog and InputDialog over the
 * active window, runs forms with exec, and drives Qt's non-native file dialog, whose list goes
 * through a proxy that writes sizes, folder kinds and dates in the program's locale. Results
 * travel back through the request objects: the typed value, the chosen file and the chosen
 * filter's index.
 */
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
#include <algorithm>

namespace kovrel::ui {

// The default for backends that do not override file: it reports a cancelled box and leaves the
// request untouched.
bool DialogBackend::file(FileRequest&) {
    return false;
}

namespace {

// The file dialog's list in the program's locale: Qt's file model writes
// sizes and dates in the machine's ("1.5 KB", "13 Dec 2026") and has no
// Portuguese for a folder's kind.
class LocalFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other source models and every role but display text pass through unchanged.
        if (!files || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        // In QFileSystemModel, column 1 is the size, 2 the kind and 3 the modification date; a
        // file's size gets one decimal in 1024-based units, while a folder keeps the model's own
        // text.
        case 1:
            if (!files->isDir(source))
                return QLocale().formattedDataSize(files->size(source), 1,
                                                   QLocale::DataSizeTraditionalFormat);
            break;
        case 2:
            if (files->isDir(source))
                return QStringLiteral("Pasta");
            break;
        case 3:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

class RealDialogs : public DialogBackend {
public:
    int message(const MessageRequest& request) override {
        // With no active window the box is shown without a parent.
        MessageDialog box(request, QApplication::activeWindow());
        return box.exec();
    }
    bool input(InputRequest& request) override {
        InputDialog box(request, QApplication::activeWindow());
        // Cancel or the close box leaves request.value exactly as the caller gave it.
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
        QFileDialog box(request.parent ? request.parent : QApplication::activeWindow(),
                        request.title, folder, qtFileFilter(request.filter));
        // Qt's own box, which speaks the program's language; a desktop's
        // native one speaks the machine's.
        box.setOption(QFileDialog::DontUseNativeDialog);
        // The proxy is parented to the box, so it is destroyed with the box when the function
        // returns.
        box.setProxyModel(new LocalFileList(&box));
        if (request.kind == FileRequest::Save) {
            box.setAcceptMode(QFileDialog::AcceptSave);
            // The original's save dialogs replace a file without asking.
            box.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
            box.setDefaultSuffix(request.defaultExt);
        } else {
            box.setFileMode(QFileDialog::ExistingFile);
        }
        const QStringList filters = box.nameFilters();
        // Index 0 is already the box's default; an out-of-range index is ignored and the first
        // filter stays selected.
        if (request.filterIndex > 0 && request.filterIndex < filters.size())
            box.selectNameFilter(filters[request.filterIndex]);
        // On cancel, fileName and filterIndex keep their incoming values.
        if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
            return false;
        request.fileName = box.selectedFiles().constFirst();
        // indexOf gives -1 when the chosen filter's text is not in the list; that is clamped to 0.
        request.filterIndex = std::max(0, int(filters.indexOf(box.selectedNameFilter())));
        return true;
    }
};

RealDialogs& realDialogs() {
    static RealDialogs real;
    return real;
}

DialogBackend*& current() {
    // Null means the real backend; the installed pointer is only stored, never deleted here.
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
    // The caller's value is copied in as the starting text and written back only on OK.
    InputRequest request{caption, prompt, value};
    if (!backend().input(request))
        return false;
    value = request.value;
    return true;
}

QString Dialogs::inputBox(const QString& caption, const QString& prompt,
                          const QString& defaultValue) {
    QString value = defaultValue;
    // Cancel yields defaultValue; OK yields the typed text, even when it is empty.
    return inputQuery(caption, prompt, value) ? value : defaultValue;
}

int Dialogs::showModal(QDialog& form) {
    return backend().modal(form);
}

bool Dialogs::fileDialog(FileRequest& request) {
    return backend().file(request);
}

} // namespace kovrel::ui
