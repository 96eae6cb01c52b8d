/*
 * Finds a form's named components and reads or writes their captions. collect() walks the QObject
 * tree depth first, in each parent's children() order. It appends every object whose name is set
 * and does not start with "qt_", tagged by componentKind(), and it does not descend into composite
 * widgets. componentKind(), componentCaption() and setComponentCaption() test the Qt classes in
 * the same order. tabOwner() lets a tab page, which is a plain QWidget, be treated as a titled
 * container.
 */
#include "ui/components.h"

#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/radiogroup.h"
#include "ui/richedit.h"
#include "ui/updownedit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace kovrel::ui {

namespace {

// The QTabWidget whose page this widget is, or null.
QTabWidget* tabOwner(const QObject* object, int* index = nullptr) {
    // Inside a QTabWidget, each page's parent is the tab widget's internal QStackedWidget. So a
    // page is recognised by a QStackedWidget parent whose own parent is a QTabWidget.
    const auto* page = qobject_cast<const QWidget*>(object);
    if (!page || !qobject_cast<QStackedWidget*>(page->parent()))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(page->parent()->parent());
    if (!tabs)
        return nullptr;
    // A stacked widget used the same way but not registered as a tab gives -1 here and is not
    // treated as a page.
    const int i = tabs->indexOf(const_cast<QWidget*>(page));
    if (i < 0)
        return nullptr;
    if (index)
        *index = i;
    return tabs;
}

bool isComponent(const QObject* object) {
    const QString name = object->objectName();
    // An object with no name is never a component. Qt's own helpers, and popups named "qt_..."
    // such as the date edit's calendar, are left out too.
    return !name.isEmpty() && !name.startsWith(QStringLiteral("qt_"));
}

// Widgets whose children are their own parts (a tab bar's scroll
// buttons, an editor's tool bar), never components of the form.
bool hasOwnParts(const QObject* object) {
    // Only descent stops here: a named composite widget is still listed by collect(). Its inner
    // widgets are not listed.
    return qobject_cast<const QTabBar*>(object) || qobject_cast<const QComboBox*>(object) ||
           qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QAbstractItemView*>(object) ||
           qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const RadioGroup*>(object) || qobject_cast<const TDateEdit*>(object) ||
           qobject_cast<const UpDownEdit*>(object) || qobject_cast<const RichTextEditor*>(object);
}

void collect(QObject* parent, QList<Component>& out) {
    // Each component is appended before its children are visited, so a container always comes
    // before the widgets inside it.
    for (QObject* child : parent->children()) {
        if (isComponent(child))
            out.append({child, componentKind(child)});
        if (!hasOwnParts(child))
            collect(child, out);
    }
}

} // namespace

ComponentKind componentKind(const QObject* object) {
    // QLabel is tested before QAbstractButton, and RadioGroup before QGroupBox. The first cast
    // that matches decides the kind.
    if (qobject_cast<const QLabel*>(object))
        return ComponentKind::Label;
    if (qobject_cast<const QAbstractButton*>(object))
        return ComponentKind::Button;
    if (qobject_cast<const QAction*>(object) || qobject_cast<const QMenu*>(object))
        return ComponentKind::MenuItem;
    // A radio group is a box too; its items decide.
    if (qobject_cast<const RadioGroup*>(object))
        return ComponentKind::RadioGroup;
    // tabOwner() is called here without an index pointer, so it only answers whether the object is
    // a tab page.
    if (qobject_cast<const QGroupBox*>(object) || tabOwner(object))
        return ComponentKind::Container;
    if (qobject_cast<const TDBGrid3D*>(object))
        return ComponentKind::DataGrid;
    return ComponentKind::Other;
}

QList<Component> formComponents(QWidget& form) {
    QList<Component> out;
    collect(&form, out);
    return out;
}

// The casts are tested in the same order as in componentKind(). Any object that matches none of
// them, including a DataGrid, gives an empty string.
QString componentCaption(const QObject* object) {
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        return button->text();
    if (const auto* action = qobject_cast<const QAction*>(object))
        return action->text();
    if (const auto* menu = qobject_cast<const QMenu*>(object))
        return menu->title();
    if (const auto* box = qobject_cast<const QGroupBox*>(object))
        return box->title();
    // For a tab page, the caption is the text of its tab in the owning QTabWidget.
    int index = -1;
    if (QTabWidget* tabs = tabOwner(object, &index))
        return tabs->tabText(index);
    return {};
}

// This mirrors componentCaption(). An object of any other kind is left unchanged, and nothing is
// reported.
void setComponentCaption(QObject* object, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(caption);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(object))
        box->setTitle(caption);
    else {
        int index = -1;
        if (QTabWidget* tabs = tabOwner(object, &index))
            tabs->setTabText(index, caption);
    }
}

} // namespace kovrel::ui
