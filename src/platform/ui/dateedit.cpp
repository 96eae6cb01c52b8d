/*
 * TDateEdit combines a masked line edit and a drop-down button, and builds a calendar popup only
 * when it is first needed. The text is always read through displayText(), so the mask's blanks
 * remain, and parse() is the only way text becomes a QDate. typed_ records that the user has
 * typed. A textEdited that leaves the cursor before the end sets it, and focus-out and calendar
 * picks clear it as they emit entered(). When the program changes the text, only changed() is
 * emitted, because QLineEdit does not send textEdited for setText().
 */
#include "ui/dateedit.h"

#include "text/exception.h"
#include "ui/application.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovrel::ui {

namespace {

// What every digit erased leaves behind the mask.
const QString blankText = QStringLiteral("  /  /    ");

} // namespace

TDateEdit::TDateEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    // Each 9 is an optional digit and the blank is a space. So erasing digits leaves spaces, which
    // is how the "  /  /    " form arises.
    edit_->setInputMask(QStringLiteral("99/99/9999; "));
    edit_->setText(QString::fromLatin1(emptyText));
    button_ = new QToolButton(this);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    // The focus proxy makes focus given to the composite land in the line edit. The event filter
    // relies on this.
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(edit_, &QLineEdit::textChanged, this, &TDateEdit::changed);
    // Typing the last position completes the date; anything else waits for
    // the user to leave the edit.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        // With the mask, typing the final digit puts the cursor at the end. For example, typing
        // the last "4" of "12/05/2024" gives cursor 10 == length 10, so entered() fires now. A
        // middle digit leaves the event to focus-out.
        typed_ = edit_->cursorPosition() < edit_->displayText().size();
        if (!typed_)
            emit entered();
    });
    // The filter watches only the inner edit, so focus-out is caught there, not on this wrapper.
    edit_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, &TDateEdit::showCalendar);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusOut && typed_) {
        typed_ = false;
        emit entered();
    }
    // The filter never consumes an event. The edit still handles its own focus-out.
    return QWidget::eventFilter(watched, event);
}

bool TDateEdit::checkDate() {
    try {
        (void)date();
        return true;
    } catch (const EConvertError& e) {
        // The error is shown through the application's exception display, and focus is put back so
        // that the user can correct the date.
        Application::instance().showException(e);
        edit_->setFocus(Qt::OtherFocusReason);
        return false;
    }
}

QString TDateEdit::text() const {
    // displayText keeps the mask's blanks, which text() would strip.
    return edit_->displayText();
}

void TDateEdit::setText(const QString& text) {
    edit_->setText(text);
}

QString TDateEdit::dateText() const {
    return isEmpty() ? QString::fromLatin1(emptyText) : text();
}

bool TDateEdit::isEmpty() const {
    const QString t = text();
    // An empty string is not an empty edit here. The mask always displays at least its separators.
    return t == QLatin1String(emptyText) || t == blankText;
}

bool TDateEdit::isEmptyText(const QString& text) {
    // Unlike isEmpty(), this also accepts "", for callers that pass text from elsewhere.
    return text.isEmpty() || text == QLatin1String(emptyText) || text == blankText;
}

QDate TDateEdit::parse(const QString& text) {
    if (text == QLatin1String(emptyText) || text == blankText)
        return {};
    // Exactly two, two and four digits are required. A partly typed date such as "12/0 /    " does
    // not match and raises the error.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (m.hasMatch()) {
        const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // The regular expression accepts "31/02/2027", but QDate rejects it and so it raises the
        // error. Years below 1 are refused as well.
        if (date.isValid() && date.year() >= 1)
            return date;
    }
    throw EConvertError::invalidDate(text);
}

QDate TDateEdit::date() const {
    return parse(text());
}

void TDateEdit::setDate(const QDate& date) {
    if (!date.isValid())
        clear();
    else
        edit_->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
}

void TDateEdit::clear() {
    edit_->setText(QString::fromLatin1(emptyText));
}

bool TDateEdit::isReadOnly() const {
    return edit_->isReadOnly();
}

void TDateEdit::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
    // With the button disabled the calendar cannot be opened. showCalendar() also checks, for
    // callers that invoke it directly.
    button_->setEnabled(!readOnly);
}

QCalendarWidget* TDateEdit::calendar() {
    // popup_ is a QPointer. If the popup is destroyed it becomes null, and the popup is built
    // again.
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        // The "qt_" prefix keeps this popup out of formComponents().
        popup_->setObjectName(QStringLiteral("qt_dateedit_popup"));
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setGridVisible(true);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(calendar_);
        // A pick counts as the user ending a date. typed_ is cleared first, so the later focus-out
        // does not emit entered() a second time.
        const auto escolhe = [this](QDate d) {
            setDate(d);
            popup_->hide();
            typed_ = false;
            emit entered();
        };
        connect(calendar_, &QCalendarWidget::clicked, this, escolhe);
        // clicked covers mouse picks, and activated covers Enter or a double-click in the
        // calendar.
        connect(calendar_, &QCalendarWidget::activated, this, escolhe);
    }
    return calendar_;
}

void TDateEdit::showCalendar() {
    if (isReadOnly())
        return;
    QCalendarWidget* cal = calendar();
    QDate current;
    try {
        // Text that will not parse, such as a partial date, is caught here. The calendar then
        // opens on today instead.
        current = date();
    } catch (const EConvertError&) {
        // Unfinished text: open on today.
    }
    cal->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    popup_->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // If the popup would run past the bottom of the screen, it opens above the widget. It is
        // also kept inside the screen's width. For example, with the area's right at 1919, a popup
        // 250 wide and a widget at x 1800, x becomes 1669.
        if (below.y() + popup_->height() > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        below.setX(qBound(area.left(), below.x(), area.right() - popup_->width()));
    }
    popup_->move(below);
    popup_->show();
    cal->setFocus();
}

} // namespace kovrel::ui
