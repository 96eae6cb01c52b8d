// Load and unload of libkovrel.so: the units that do work at load run
// their initialisations once, in dependency order, when the host loads the
// module, and their finalisations in reverse order when it unloads it.
// Registration is explicit here, so no static-constructor order decides it.
#include "module/operacoes.h"
#include "purchasing/requirements/uProgCompras.h"
#include "query/builders/construtoresavancados.h"
#include "query/result/UnitResultConsulta.h"
#include "reportdesigner/designer/registro.h"
#include "services/carga.h"
#include "ui/application.h"
#include "ui/unitregistry.h"

#include <QtGlobal>
#include <exception>

namespace {

// The module's own units. Held by pointer and owned here, not by the
// platform's application object: the platform library outlives an unload
// of the module, and its registry would keep steps pointing into unloaded
// code (and refuse the registrations of a second load).
kovrel::ui::UnitRegistry* unidadesModulo = nullptr;

__attribute__((constructor)) void carregaModulo() {
    try {
        kovrel::ui::Application::watchProcessExit();
        unidadesModulo = new kovrel::ui::UnitRegistry;
        auto& unidades = *unidadesModulo;
        RegistraUnidadesServicos(unidades);
        RegistraConstrutoresAvancados(unidades);
        RegistraUnitResultConsulta(unidades);
        RegistraUnitRelat(unidades);
        RegistraUnitProgCompras(unidades);
        RegistraOperacoesModulo(unidades);
        unidades.startUp();
    } catch (const std::exception& e) {
        // Nothing may escape into the host's loader; the module still loads
        // and its export reports what is missing when it is called.
        qWarning("libkovrel: start-up failed: %s", e.what());
    }
}

__attribute__((destructor)) void descarregaModulo() {
    // The process is exiting, maybe from inside the event loop: Qt's
    // globals may be gone already, so the forms are left to the end of
    // the process instead of being freed into them.
    if (kovrel::ui::Application::processExiting())
        return;
    try {
        // The forms the module left to the application object, which
        // stays: after the unload their code would be gone while Qt may
        // still deliver them events. First, as their destructors may use
        // what the units made.
        kovrel::ui::Application::instance().freeForms();
        if (unidadesModulo)
            unidadesModulo->shutDown();
    } catch (const std::exception& e) {
        qWarning("libkovrel: shut-down failed: %s", e.what());
    }
    delete unidadesModulo;
    unidadesModulo = nullptr;
}

} // namespace
