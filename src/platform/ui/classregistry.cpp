/*
 * Maps form class names to factories in a std::map keyed by the trimmed, upper-cased name. Lookups
 * therefore ignore case and surrounding blanks, and classNames() returns those normalised names in
 * sorted order.
 */
#include "ui/classregistry.h"

namespace kovrel::ui {

void FormClassRegistry::registerClass(const QString& className, Factory factory) {
    classes_[className.trimmed().toUpper()] = std::move(factory);
}

void FormClassRegistry::unregisterClass(const QString& className) {
    classes_.erase(className.trimmed().toUpper());
}

bool FormClassRegistry::isRegistered(const QString& className) const {
    return classes_.count(className.trimmed().toUpper()) > 0;
}

QStringList FormClassRegistry::classNames() const {
    QStringList out;
    for (const auto& [name, factory] : classes_)
        out << name;
    return out;
}

QWidget* FormClassRegistry::create(const QString& className, QWidget* parent) const {
    const QString key = className.trimmed().toUpper();
    if (key.isEmpty())
        return nullptr;
    const auto it = classes_.find(key);
    // A name registered with an empty factory is treated as no class.
    if (it == classes_.end() || !it->second)
        return nullptr;
    return it->second(parent);
}

} // namespace kovrel::ui
