#pragma once

#include "host/configsistema.h"
#include "host/hostobjects.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace kovrel::db {
class Connection;
}

namespace kovrel::host {

// What the main program hands the module for the ERP-wide state. The
// objects stay the main program's: it fills them, keeps them alive while
// the state is in place and frees them afterwards.
struct ErpWideState {
    db::Connection* connection = nullptr; // the data modules run on it
    TEmpresa* empresa = nullptr;
    TUsuario* usuario = nullptr;
    TConfigSistema* config = nullptr;
    bool filtroAtivo = false;
};

// The operations the module offers its main program besides its one
// export: putting the ERP-wide state in place (which makes the main
// form) and opening its screens by name. The module registers them when
// it is loaded and clears them when it is unloaded. They live here, in
// the platform library that both load, so the main program reaches the
// module's one copy of its state without linking any of its code.
class ModuleOperations {
public:
    // Sets the ERP-wide state and returns the main form the module made.
    using StateSetUp = std::function<QWidget*(const ErpWideState& state)>;
    // Frees the main form and the data modules and clears the state.
    using StateRelease = std::function<void()>;
    // Opens a screen; `from` is what the calling menu hands over (a grid).
    using Screen = std::function<void(QWidget* from)>;

    static ModuleOperations& instance();

    void registerState(StateSetUp setUp, StateRelease release);
    void registerScreen(const QString& name, Screen open);
    void clear();

    bool offersState() const { return bool(setUp_); }
    bool offersScreen(const QString& name) const { return screens_.count(name) > 0; }
    QStringList screenNames() const;

    // Each raises EInvalidOperation when the loaded module does not offer
    // the operation; the operation's own exceptions propagate.
    QWidget* setUpState(const ErpWideState& state) const;
    void releaseState() const;
    void openScreen(const QString& name, QWidget* from) const;

private:
    StateSetUp setUp_;
    StateRelease release_;
    std::map<QString, Screen> screens_;
};

} // namespace kovrel::host
