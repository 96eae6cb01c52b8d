#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

namespace kovrel::ui {

// The form framework's class registry: form classes registered by name
// (their class name, e.g. "TfProgCompras") and created by name.
class FormClassRegistry {
public:
    // Makes a new form; the parent may be null (a top-level form).
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // Registers (or replaces) a class; names compare ignoring case.
    void registerClass(const QString& className, Factory factory);
    template <class T> void registerClass(const QString& className) {
        registerClass(className, [](QWidget* parent) -> QWidget* { return new T(parent); });
    }
    void unregisterClass(const QString& className);
    bool isRegistered(const QString& className) const;
    QStringList classNames() const;

    // A new form of the registered class, or null when no class has that
    // name (a blank name included). The factory's exceptions propagate.
    QWidget* create(const QString& className, QWidget* parent = nullptr) const;

private:
    std::map<QString, Factory> classes_; // keyed by the upper-cased name
};

} // namespace kovrel::ui
