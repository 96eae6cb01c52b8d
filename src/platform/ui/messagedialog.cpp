/*
 * Builds the standard message box from a MessageRequest: an icon by kind, a plain, selectable text
 * wrapped to a readable width, and a centred row of buttons, each ending the dialog with its own
 * result. The first button is the default. Escape without modifiers gives the request's escape
 * result, and the close box or any other reject gives mrCancel. InputDialog pairs a prompt with a
 * pre-selected line edit and OK and Cancel buttons, which end it with mrOk and mrCancel.
 */
#include "ui/messagedialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace kovrel::ui {

namespace {

QStyle::StandardPixmap iconOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgDlgType::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgDlgType::Information:
        return QStyle::SP_MessageBoxInformation;
    case MsgDlgType::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    case MsgDlgType::Custom:
        break;
    }
    // SP_CustomBase is the "no icon" marker that the constructor checks.
    return QStyle::SP_CustomBase;
}

} // namespace

MessageDialog::MessageDialog(const MessageRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageDialog"));
    // An empty caption takes the standard caption for the message kind.
    setWindowTitle(request.caption.isEmpty() ? standardCaption(request.type) : request.caption);
    setModal(true);
    // The Escape result is fixed once, when the dialog is built.
    escapeResult_ = escapeResult(request);

    auto* top = new QHBoxLayout;
    const QStyle::StandardPixmap icon = iconOf(request.type);
    // Custom messages get no icon label at all, so the text starts at the left edge.
    if (icon != QStyle::SP_CustomBase) {
        auto* iconLabel = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
        iconLabel->setAlignment(Qt::AlignTop);
        top->addWidget(iconLabel);
    }
    label_ = new QLabel(displayText(request.text), this);
    label_->setObjectName(QStringLiteral("MessageText"));
    // Plain text, so any markup characters in a message show as typed.
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The wrapping width is worked out from the label's own font before the label joins the
    // layout.
    wrapText();
    top->addWidget(label_, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const DialogButton& b : request.buttons) {
        auto* button = new QPushButton(b.caption, this);
        // The result is copied into the lambda, so each button keeps its own value.
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
        buttons_.append(button);
    }
    row->addStretch(1);
    // With no buttons there is no default, and only Escape or the close box ends the dialog.
    if (!buttons_.isEmpty()) {
        buttons_.first()->setDefault(true);
        buttons_.first()->setFocus();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    // The dialog takes its layout's size and cannot be resized, so it fits the wrapped text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MessageDialog::wrapText() {
    // A long text wraps at a width that reads well and always fits the
    // screen, instead of making the box as wide as its longest line.
    const QScreen* screen = this->screen();
    // For example, an average character of 7 pixels gives 525; a screen 1920 pixels wide gives
    // 960; the narrower, 525, is used. With no screen the cap is 480.
    const int sane = std::min(label_->fontMetrics().averageCharWidth() * kWrapColumns,
                              screen ? screen->availableGeometry().width() / 2 : 480);
    // Text that already fits keeps its natural width and does not wrap.
    if (label_->sizeHint().width() <= sane)
        return;
    label_->setWordWrap(true);
    label_->setFixedWidth(sane);
    // The minimum height holds every wrapped line at the chosen width.
    label_->setMinimumHeight(label_->heightForWidth(sane));
}

QString MessageDialog::text() const {
    return label_->text();
}

void MessageDialog::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier goes to QDialog, which rejects and so gives mrCancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(escapeResult_);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every reject, including the close box, ends with mrCancel instead of QDialog's own rejected
// code.
void MessageDialog::reject() {
    done(mrCancel);
}

InputDialog::InputDialog(const InputRequest& request, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(request.caption);
    setModal(true);
    auto* prompt = new QLabel(request.prompt, this);
    edit_ = new QLineEdit(request.value, this);
    // The starting value is selected, so typing replaces it.
    edit_->selectAll();
    // The captions come from the standard buttons, so they match the message boxes.
    ok_ = new QPushButton(standardButton(MsgDlgBtn::OK).caption, this);
    cancel_ = new QPushButton(standardButton(MsgDlgBtn::Cancel).caption, this);
    // Enter in the edit triggers OK as the default button.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok_);
    row->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addLayout(row);
    // Focus starts in the edit, not on a button.
    edit_->setFocus();
}

QString InputDialog::value() const {
    return edit_->text();
}

} // namespace kovrel::ui
