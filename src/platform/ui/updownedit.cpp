#include "ui/updownedit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace kovrel::ui {

namespace {

// What a restricted edit lets the user type: a whole number within the
// range, or the start of one (an empty edit, a lone sign, a number still
// short of the minimum).
QValidator::State rangeState(const QString& input, int minimum, int maximum) {
    const bool negative = input.startsWith(u'-');
    const QStringView digits = QStringView(input).mid(negative ? 1 : 0);
    if (negative && minimum >= 0)
        return QValidator::Invalid;
    if (digits.isEmpty())
        return QValidator::Intermediate;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    // "02" would be read back as "2": one form per number.
    if (digits.size() > 1 && digits.front() == u'0')
        return QValidator::Invalid;
    bool ok = false;
    const int value = input.toInt(&ok);
    if (!ok)
        return QValidator::Invalid;
    if (value >= minimum && value <= maximum)
        return QValidator::Acceptable;
    // More digits move a number away from zero.
    const bool canReach = negative ? value > maximum : value < minimum;
    return canReach ? QValidator::Intermediate : QValidator::Invalid;
}

// Left unfinished, the edit shows its last number again.
class RangeValidator : public QValidator {
public:
    explicit RangeValidator(UpDownEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return rangeState(input, edit_->minimum(), edit_->maximum());
    }
    void fixup(QString& input) const override { input = QString::number(edit_->position()); }

private:
    UpDownEdit* edit_;
};

} // namespace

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
    // The up-down follows a whole number typed in the edit (within its
    // range), as the arrows do, so a change of the edit reads the number.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        int value = 0;
        bool ok = false;
        if (restricted_ && acceptable(text, &value))
            position_ = value;
        else if (const int n = text.trimmed().toInt(&ok); !restricted_ && ok)
            position_ = qBound(min_, n, max_);
        emit changed();
    });
    connect(up_, &QToolButton::clicked, this, &UpDownEdit::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDownEdit::stepDown);
}

QString UpDownEdit::text() const {
    if (restricted_ && !acceptable(edit_->text()))
        return QString::number(position_);
    return edit_->text();
}

void UpDownEdit::setText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        position_ = qBound(min_, n, max_);
    edit_->setText(restricted_ && !acceptable(text) ? QString::number(position_) : text);
}

bool UpDownEdit::acceptable(const QString& text, int* value) const {
    if (rangeState(text, min_, max_) != QValidator::Acceptable)
        return false;
    if (value)
        *value = text.toInt();
    return true;
}

void UpDownEdit::setRestrictedToRange(bool on) {
    restricted_ = on;
    edit_->setValidator(on ? new RangeValidator(this) : nullptr);
    if (on)
        setText(edit_->text());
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
