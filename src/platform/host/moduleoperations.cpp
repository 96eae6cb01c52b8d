/*
 * Holds the module's registered callbacks in one process-wide instance. registerState and
 * registerScreen store them, and clear empties them. setUpState and openScreen throw
 * EInvalidOperation when nothing is registered, while releaseState does nothing in that case.
 */
#include "host/moduleoperations.h"

#include "text/exception.h"

namespace kovrel::host {

ModuleOperations& ModuleOperations::instance() {
    static ModuleOperations operations;
    return operations;
}

void ModuleOperations::registerState(StateSetUp setUp, StateRelease release) {
    setUp_ = std::move(setUp);
    release_ = std::move(release);
}

void ModuleOperations::registerScreen(const QString& name, Screen open) {
    // Registering the same name again replaces the earlier screen; names match exactly, case
    // included.
    screens_[name] = std::move(open);
}

void ModuleOperations::clear() {
    setUp_ = {};
    release_ = {};
    screens_.clear();
}

// Names come out in the map's sorted order.
QStringList ModuleOperations::screenNames() const {
    QStringList names;
    for (const auto& [name, open] : screens_)
        names << name;
    return names;
}

QWidget* ModuleOperations::setUpState(const ErpWideState& state) const {
    if (!setUp_)
        throw EInvalidOperation(
            QStringLiteral("the loaded module offers no set-up of the ERP-wide state"));
    return setUp_(state);
}

void ModuleOperations::releaseState() const {
    if (release_)
        release_();
}

void ModuleOperations::openScreen(const QString& name, QWidget* from) const {
    const auto screen = screens_.find(name);
    if (screen == screens_.end())
        throw EInvalidOperation(
            QStringLiteral("the loaded module offers no screen '%1'").arg(name));
    screen->second(from);
}

} // namespace kovrel::host
