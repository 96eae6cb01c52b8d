/*
 * Builds Routine descriptions and keeps them in a registry that owns them by name. Names are
 * upper-cased when built, when added and when looked up, so case does not matter. makeParams gives
 * each call its own Params, so calls share no values.
 */
#include "db/routine.h"

#include "db/common/errors.h"

namespace kovrel::db {

Routine Routine::procedure(QString name, QList<RoutineParam> params, RoutineBody body) {
    Routine r;
    r.name = std::move(name).toUpper();
    r.params = std::move(params);
    r.body = std::move(body);
    return r;
}

Routine Routine::function(QString name, QList<RoutineParam> params, FieldType resultType,
                          RoutineBody body) {
    Routine r = procedure(std::move(name), std::move(params), std::move(body));
    r.isFunction = true;
    r.resultType = resultType;
    return r;
}

Params Routine::makeParams() const {
    Params p;
    for (const RoutineParam& d : params)
        p.add(d.name, d.direction, d.type);
    if (isFunction)
        p.add(QStringLiteral("Result"), ParamDirection::Result, resultType);
    return p;
}

int Routine::inputCount() const {
    int n = 0;
    for (const RoutineParam& d : params)
        n += (d.direction == ParamDirection::Input || d.direction == ParamDirection::InputOutput);
    return n;
}

const Routine& RoutineRegistry::add(Routine routine) {
    routine.name = routine.name.toUpper();
    auto stored = std::make_unique<Routine>(std::move(routine));
    // operator[] finds or creates the slot. Assigning to it destroys a routine added earlier under
    // the same name, so references to that routine become invalid.
    auto& slot = byName_[stored->name];
    slot = std::move(stored);
    return *slot;
}

const Routine* RoutineRegistry::find(const QString& name) const {
    const auto it = byName_.find(name.toUpper());
    return it == byName_.end() ? nullptr : it->second.get();
}

QStringList RoutineRegistry::names() const {
    QStringList n;
    for (const auto& [name, r] : byName_)
        n.append(name);
    return n;
}

// The absolute value of the code is padded to five digits: -20101 reads "ORA-20101: text" and 42
// reads "ORA-00042: text".
void raiseApplicationError(int code, const QString& text) {
    throw DatabaseError(
        QStringLiteral("ORA-%1: %2").arg(std::abs(code), 5, 10, QChar(u'0')).arg(text));
}

} // namespace kovrel::db
