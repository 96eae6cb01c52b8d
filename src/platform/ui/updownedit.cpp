#include "ui/updownedit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovrel::ui {

UpDownEdit::UpDownEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedWidth(16);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addLayout(arrows);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &UpDownEdit::changed);
    connect(up_, &QToolButton::clicked, this, &UpDownEdit::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDownEdit::stepDown);
}

QString UpDownEdit::text() const {
    return edit_->text();
}

void UpDownEdit::setText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        position_ = qBound(min_, n, max_);
    edit_->setText(text);
}

void UpDownEdit::setRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = qMax(minimum, maximum);
    position_ = qBound(min_, position_, max_);
}

void UpDownEdit::setPosition(int position) {
    position_ = qBound(min_, position, max_);
    edit_->setText(QString::number(position_));
}

void UpDownEdit::stepUp() {
    step(increment_);
}

void UpDownEdit::stepDown() {
    step(-increment_);
}

void UpDownEdit::step(int delta) {
    // The arrows start from the number in the edit; text that is not a
    // number leaves the arrows at their own position.
    bool ok = false;
    const int typed = edit_->text().trimmed().toInt(&ok);
    setPosition((ok ? typed : position_) + delta);
}

bool UpDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress && !edit_->isReadOnly()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up) {
            stepUp();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            stepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kovrel::ui
