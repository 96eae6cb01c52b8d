#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>
#include <functional>

class QAbstractItemView;
class QAbstractButton;
class QComboBox;
class QMenu;

namespace kovrel::testing {

// What a user's hand does, delivered the way the window system delivers
// it: mouse events enter through the widget's top-level window, so a
// window blocked by a modal one ignores them as it would for a user, and
// keys go to the widget that has the keyboard focus.
//
//   clickItem(*list, list->model()->index(2, 0)); // a click on row 2
//   typeText(u"12,5"_s);                         // into QApplication::focusWidget()
//   pressKey(Qt::Key_Down);

// A click on the widget at `pos` (its centre by default). The widget must
// be visible.
void click(QWidget& widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QWidget& widget, QPoint pos = {});
// A click on the item's visual rectangle (scrolled into view first).
void clickItem(QAbstractItemView& view, const QModelIndex& index,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickItem(QAbstractItemView& view, const QModelIndex& index);
// Opens the combo's list with a click and clicks the entry with that text.
void chooseItem(QComboBox& combo, const QString& text);
// A click on the entry of a shown menu (a popup) whose caption, without
// "&", is `caption`.
void clickMenuItem(QMenu& menu, const QString& caption);

// Keys to QApplication::focusWidget() (fails the test when nothing has
// the focus).
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(const QString& text);
QWidget* focused();

// True when the window holding `widget` takes mouse input now, that is,
// no modal window blocks it. Sends a harmless mouse move.
bool takesInput(QWidget& widget);

// The button of `parent` (a dialog, a form) whose caption, without "&",
// is `caption`; null when there is none.
QAbstractButton* findButton(QWidget& parent, const QString& caption);
// Clicks that button; fails the test when it is missing or disabled.
void clickButton(QWidget& parent, const QString& caption);
// The text of a message box shown through the dialog service.
QString messageText(QWidget& box);

// Drives modal windows entered for real (QDialog::exec and the like): each
// step runs on the next modal window that is shown, inside its own event
// loop, and works it with the gestures above. A modal window that comes up
// when no step is left is recorded and rejected, so a test never hangs.
//
//   ModalScript script;
//   script.on([](QWidget& box) { clickButton(box, u"Sim"_s); });
//   clickButton(form, u"Excluir"_s);   // the confirmation's exec() runs here
//   EXPECT_EQ(script.remaining(), 0);
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget& modal)>;

    ModalScript();
    ~ModalScript() override;

    ModalScript& on(Step step);
    // The next modal window's button with that caption is clicked (a
    // message box's answer).
    ModalScript& answer(const QString& caption);
    // Waits for a window with that objectName (other modal windows shown
    // first are rejected as unexpected). It may be a modeless one, such as
    // a preview: its step runs once it is shown, inside whatever event
    // loop runs then.
    ModalScript& on(const QString& objectName, Step step);

    int remaining() const { return static_cast<int>(steps_.size()); }
    // The modal windows shown, in order: objectName, or the window title
    // when the name is empty.
    const QStringList& seen() const { return seen_; }
    // The modal windows that no step expected.
    const QStringList& unexpected() const { return unexpected_; }
    // The texts of the message boxes shown, in order.
    const QStringList& messages() const { return messages_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QString objectName;
        Step step;
    };
    void run(QPointer<QWidget> modal);

    QList<Entry> steps_;
    QStringList seen_;
    QStringList unexpected_;
    QStringList messages_;
};

// Processes events until `done` holds or `ms` have passed; returns `done`.
bool waitFor(const std::function<bool()>& done, int ms = 2000);

} // namespace kovrel::testing
