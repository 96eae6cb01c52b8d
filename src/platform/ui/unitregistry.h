#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kovrel::ui {

// The units of the module that do work at load and unload, in the order
// the module registers them. Start-up runs each initialisation once, in
// registration order; shut-down runs the finalisations of the units that
// started, in reverse order. Nothing depends on static constructors.
class UnitRegistry {
public:
    using Step = std::function<void()>;

    // Registers a unit; either step may be empty. Raises EInvalidOperation
    // after start-up has begun or for a name already registered.
    void add(const QString& name, Step initialization = {}, Step finalization = {});

    // Runs the initialisations not yet run, in order. An initialisation that
    // raises stops the start-up and propagates; the units before it stay
    // started (and are finalised by shutDown()).
    void startUp();
    // Runs the finalisations of the started units in reverse order, once.
    // Every finalisation runs even when one raises; the first exception
    // propagates afterwards.
    void shutDown();

    bool started() const { return started_ > 0; }
    QStringList names() const;
    QStringList startedNames() const;

private:
    struct Unit {
        QString name;
        Step initialization;
        Step finalization;
    };
    std::vector<Unit> units_;
    size_t started_ = 0;
    bool startUpBegun_ = false;
};

} // namespace kovrel::ui
