#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace kovrel::ui {

// What the translator and the grid layouts need to walk a form: its named
// components in creation order, each with the kind that decides how it is
// retitled.
enum class ComponentKind {
    Label,      // QLabel
    Button,     // buttons, check boxes, radio buttons, tool (speed) buttons
    MenuItem,   // a named QAction or QMenu (a sub-menu's title)
    Container,  // group box, tab page
    DataGrid,   // TDBGrid3D: column titles as name[i]
    RadioGroup, // RadioGroup: caption, then items as name[i]
    Other,
};

struct Component {
    QObject* object = nullptr;
    ComponentKind kind = ComponentKind::Other;
};

// The form's components that have a name, depth first in creation order.
// Unnamed objects and Qt's internal ones ("qt_" names) are skipped, and so
// are the parts of composite widgets (a tab bar's buttons, a grid's or a
// radio group's insides, the editors' own controls).
QList<Component> formComponents(QWidget& form);
ComponentKind componentKind(const QObject* object);

// The caption of a Label, Button, MenuItem, Container or RadioGroup (a tab
// page's tab text); empty for other kinds.
QString componentCaption(const QObject* object);
void setComponentCaption(QObject* object, const QString& caption);

} // namespace kovrel::ui
