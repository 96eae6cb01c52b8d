#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace kovrel::ui {

// The live forms of the module, found by name (the form's objectName).
// A form registers itself (ui::Form does so on construction) and leaves
// the registry when it is destroyed.
class FormRegistry {
public:
    void add(QWidget* form);
    void remove(QWidget* form);

    // The live form with that name (ignoring case), or null.
    QWidget* find(const QString& name) const;
    template <class T> T* find(const QString& name) const { return qobject_cast<T*>(find(name)); }

    // "Create unless registered": the live form of that name when there is
    // one of type T, else a new one made by `create` and registered.
    template <class T> T* findOrCreate(const QString& name, const std::function<T*()>& create) {
        if (T* existing = find<T>(name))
            return existing;
        T* made = create();
        add(made);
        return made;
    }

    QList<QWidget*> forms() const;
    int count() const { return static_cast<int>(forms().size()); }

private:
    QList<QPointer<QWidget>> forms_;
};

} // namespace kovrel::ui
