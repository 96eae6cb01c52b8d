#include "support/userinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace kovrel::testing {

namespace {

// Where a hand clicks a widget: its centre, but a check box or a radio
// button on its box and text, which alone take the click.
QPoint defaultPoint(QWidget& widget) {
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    const bool check = qobject_cast<QCheckBox*>(&widget);
    if (!button || (!check && !qobject_cast<QRadioButton*>(&widget)))
        return widget.rect().center();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return widget.style()
        ->subElementRect(check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                         &option, &widget)
        .center();
}

// The window-system window of the widget's top level and the point in it.
QWindow* windowOf(QWidget& widget, QPoint& pos) {
    QWidget* top = widget.window();
    if (!widget.isVisible() || !top->windowHandle()) {
        ADD_FAILURE() << "not visible: " << qPrintable(widget.objectName());
        return nullptr;
    }
    if (pos.isNull())
        pos = defaultPoint(widget);
    pos = widget.mapTo(top, pos);
    return top->windowHandle();
}

QString withoutAccelerator(QString caption) {
    return caption.remove(u'&');
}

// What an input queues for later (a cell editor commits after its Return
// key) runs before the next input, as the event loop runs it.
void settle() {
    QCoreApplication::sendPostedEvents();
}

} // namespace

namespace {

// A window manager makes the window a click lands on the active one
// (keys then go to it), unless a modal window blocks it; the offscreen
// platform leaves that to the program.
void activateOnClick(QWidget& widget) {
    QWidget* top = widget.window();
    if (top->isActiveWindow() || top->windowType() == Qt::Popup ||
        top->windowType() == Qt::ToolTip || !takesInput(*top))
        return;
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top, 2000))
        ADD_FAILURE() << "window not active: " << qPrintable(top->objectName());
}

} // namespace

void click(QWidget& widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (widget.isVisible())
        activateOnClick(widget);
    if (QWindow* window = windowOf(widget, pos))
        QTest::mouseClick(window, button, modifiers, pos);
    settle();
}

void doubleClick(QWidget& widget, QPoint pos) {
    if (widget.isVisible())
        activateOnClick(widget);
    if (QWindow* window = windowOf(widget, pos))
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, pos);
    settle();
}

namespace {

QPoint itemCentre(QAbstractItemView& view, const QModelIndex& index) {
    view.scrollTo(index);
    const QRect rect = view.visualRect(index);
    if (!rect.isValid())
        ADD_FAILURE() << "item not on screen: row " << index.row() << ", column " << index.column();
    return rect.center();
}

} // namespace

void clickItem(QAbstractItemView& view, const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    click(*view.viewport(), itemCentre(view, index), Qt::LeftButton, modifiers);
}

void doubleClickItem(QAbstractItemView& view, const QModelIndex& index) {
    doubleClick(*view.viewport(), itemCentre(view, index));
}

void chooseItem(QComboBox& combo, const QString& text) {
    const int row = combo.findText(text, Qt::MatchExactly);
    if (row < 0) {
        ADD_FAILURE() << "\"" << qPrintable(text) << "\" not in " << qPrintable(combo.objectName());
        return;
    }
    click(combo);
    QAbstractItemView* list = combo.view();
    if (!waitFor([list] { return list->isVisible(); })) {
        ADD_FAILURE() << "the list of " << qPrintable(combo.objectName()) << " did not open";
        return;
    }
    clickItem(*list, list->model()->index(row, combo.modelColumn(), list->rootIndex()));
}

void clickMenuItem(QMenu& menu, const QString& caption) {
    const QString wanted = withoutAccelerator(caption);
    for (QAction* action : menu.actions()) {
        if (withoutAccelerator(action->text()) != wanted)
            continue;
        if (!action->isEnabled())
            ADD_FAILURE() << "menu entry \"" << qPrintable(caption) << "\" is disabled";
        else
            click(menu, menu.actionGeometry(action).center());
        return;
    }
    ADD_FAILURE() << "no menu entry \"" << qPrintable(caption) << "\"";
}

QWidget* focused() {
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        ADD_FAILURE() << "no widget has the keyboard focus";
    return widget;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* widget = focused())
        QTest::keyClick(widget, key, modifiers);
    settle();
}

void typeText(const QString& text) {
    // One character at a time: each goes to whoever has the focus then.
    // Letters beyond ASCII have no key code of their own: they come as
    // their text alone, as from a keyboard layout that has them.
    for (QChar c : text) {
        QWidget* widget = focused();
        if (!widget)
            return;
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        settle();
    }
}

bool takesInput(QWidget& widget) {
    QPoint pos;
    QWindow* window = windowOf(widget, pos);
    if (!window)
        return false;
    struct Watch : QObject {
        bool moved = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseMove)
                moved = true;
            return false;
        }
    } watch;
    window->installEventFilter(&watch);
    // A move to where the cursor already is, which an earlier click or
    // move of any test may have left there, is dropped: of two moves to two
    // points one at least is a real move.
    QTest::mouseMove(window, pos);
    QTest::mouseMove(window, pos + QPoint(1, 0));
    window->removeEventFilter(&watch);
    return watch.moved;
}

QAbstractButton* findButton(QWidget& parent, const QString& caption) {
    const QString wanted = withoutAccelerator(caption);
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>())
        if (withoutAccelerator(button->text()) == wanted && button->isVisible())
            return button;
    return nullptr;
}

void clickButton(QWidget& parent, const QString& caption) {
    QAbstractButton* button = findButton(parent, caption);
    if (!button) {
        ADD_FAILURE() << "no button \"" << qPrintable(caption) << "\" in "
                      << qPrintable(parent.objectName());
        return;
    }
    if (!button->isEnabled()) {
        ADD_FAILURE() << "button \"" << qPrintable(caption) << "\" is disabled";
        return;
    }
    click(*button);
}

QString messageText(QWidget& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("MessageText"));
    return label ? label->text() : QString();
}

ModalScript::ModalScript() {
    qApp->installEventFilter(this);
}

ModalScript::~ModalScript() {
    qApp->removeEventFilter(this);
}

ModalScript& ModalScript::on(Step step) {
    steps_.append({QString(), std::move(step)});
    return *this;
}

ModalScript& ModalScript::answer(const QString& caption) {
    return on([caption](QWidget& modal) { clickButton(modal, caption); });
}

ModalScript& ModalScript::on(const QString& objectName, Step step) {
    steps_.append({objectName, std::move(step)});
    return *this;
}

bool ModalScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const bool awaited = !steps_.isEmpty() && !steps_.first().objectName.isEmpty() &&
                             steps_.first().objectName == widget->objectName();
        if (widget->isWindow() && (widget->isModal() || awaited)) {
            // Runs inside the modal window's own event loop, once it is up.
            QPointer<QWidget> modal(widget);
            QTimer::singleShot(0, this, [this, modal] { run(modal); });
        }
    }
    return false;
}

void ModalScript::run(QPointer<QWidget> modal) {
    if (!modal || !modal->isVisible())
        return;
    const QString name = modal->objectName().isEmpty() ? modal->windowTitle() : modal->objectName();
    seen_ << name;
    const QString text = messageText(*modal);
    if (!text.isEmpty())
        messages_ << text;
    if (steps_.isEmpty() || (!steps_.first().objectName.isEmpty() &&
                             steps_.first().objectName != modal->objectName())) {
        unexpected_ << name;
        if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
            dialog->reject();
        else
            modal->close();
        return;
    }
    const Step step = steps_.takeFirst().step;
    // Once it is up: the window system makes it the active window, unless
    // another modal window comes over it meanwhile (that one's step runs
    // first; a click activates this one again).
    const qsizetype before = seen_.size();
    waitFor([&] { return !modal || modal->isActiveWindow() || seen_.size() > before; }, 500);
    if (!modal || !modal->isVisible())
        return;
    // Where the platform left that undone (a window shown as a popup
    // menu closed), it is done here, as the window system would.
    if (!modal->isActiveWindow() && seen_.size() == before) {
        modal->activateWindow();
        if (!QTest::qWaitForWindowActive(modal, 500))
            ADD_FAILURE() << "the window did not become active: " << qPrintable(name);
    }
    step(*modal);
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return true;
}

} // namespace kovrel::testing
