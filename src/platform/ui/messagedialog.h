#pragma once

#include "ui/dialogrequests.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kovrel::ui {

// The standard message box: icon by kind, the text, one button per
// request button. A button closes the box with its result; the close box
// gives mrCancel; Escape gives escapeResult(). Built on QDialog because
// QMessageBox maps the close box to a button.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(const MessageRequest& request, QWidget* parent = nullptr);

    QString text() const;
    const QList<QPushButton*>& buttons() const { return buttons_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    static constexpr int kWrapColumns = 75; // average characters a line holds
    void wrapText();

    QLabel* label_ = nullptr;
    QList<QPushButton*> buttons_;
    int escapeResult_ = mrCancel;
};

// The standard input box: prompt, edit, "OK" and "Cancel".
class InputDialog : public QDialog {
    Q_OBJECT
public:
    explicit InputDialog(const InputRequest& request, QWidget* parent = nullptr);

    QString value() const;
    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kovrel::ui
