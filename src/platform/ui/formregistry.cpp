/*
 * Holds forms as QPointers, so destroyed forms drop out. add and remove also prune dead entries,
 * and lookups skip them.
 */
#include "ui/formregistry.h"

namespace kovrel::ui {

void FormRegistry::add(QWidget* form) {
    if (!form)
        return;
    // Dropping any earlier entry for the same form keeps one entry per form and moves a re-added
    // form to the end.
    forms_.removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p == form; });
    forms_.append(form);
}

void FormRegistry::remove(QWidget* form) {
    forms_.removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p == form; });
}

QWidget* FormRegistry::find(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    // When names collide, the first live match in insertion order wins.
    for (const QPointer<QWidget>& p : forms_)
        if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return p.data();
    return nullptr;
}

QList<QWidget*> FormRegistry::forms() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& p : forms_)
        if (p)
            out << p.data();
    return out;
}

} // namespace kovrel::ui
