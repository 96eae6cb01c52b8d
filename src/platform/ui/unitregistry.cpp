/*
 * Keeps named units, each with an optional start step and end step, in registration order. startUp
 * runs the start steps in order; shutDown runs the end steps in reverse, for started units only.
 * started_ counts the units whose start step has finished, and registering is refused once startUp
 * has begun. Names must be unique.
 */
#include "ui/unitregistry.h"

#include "text/exception.h"

namespace kovrel::ui {

void UnitRegistry::add(const QString& name, Step initialization, Step finalization) {
    if (startUpBegun_)
        throw EInvalidOperation(
            QStringLiteral("Unidade '%1' registrada depois da carga").arg(name));
    for (const Unit& u : units_)
        if (u.name == name)
            throw EInvalidOperation(QStringLiteral("Unidade '%1' já registrada").arg(name));
    units_.push_back({name, std::move(initialization), std::move(finalization)});
}

void UnitRegistry::startUp() {
    startUpBegun_ = true;
    // If a start step throws, started_ is not advanced: that unit is not finalized, and a later
    // startUp call retries it.
    while (started_ < units_.size()) {
        const Unit& unit = units_[started_];
        if (unit.initialization)
            unit.initialization();
        ++started_;
    }
}

void UnitRegistry::shutDown() {
    std::exception_ptr first;
    while (started_ > 0) {
        --started_;
        const Unit& unit = units_[started_];
        try {
            if (unit.finalization)
                unit.finalization();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

QStringList UnitRegistry::names() const {
    QStringList out;
    for (const Unit& u : units_)
        out << u.name;
    return out;
}

QStringList UnitRegistry::startedNames() const {
    QStringList out;
    for (size_t i = 0; i < started_; ++i)
        out << units_[i].name;
    return out;
}

} // namespace kovrel::ui
