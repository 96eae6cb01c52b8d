// Load and unload of libkovrel.so: the units that do work at load run
// their initialisations once, in dependency order, when the host loads the
// module, and their finalisations in reverse order when it unloads it.
// Registration is explicit here, so no static-constructor order decides it.
#include "query/UnitResultConsulta.h"
#include "query/construtoresavancados.h"
#include "services/carga.h"
#include "ui/application.h"

#include <QtGlobal>
#include <exception>

namespace {

__attribute__((constructor)) void carregaModulo()
{
    try {
        auto& unidades = kovrel::ui::Application::instance().units();
        RegistraUnidadesServicos(unidades);
        RegistraConstrutoresAvancados(unidades);
        RegistraUnitResultConsulta(unidades);
        unidades.startUp();
    } catch (const std::exception& e) {
        // Nothing may escape into the host's loader; the module still loads
        // and its export reports what is missing when it is called.
        qWarning("libkovrel: start-up failed: %s", e.what());
    }
}

__attribute__((destructor)) void descarregaModulo()
{
    try {
        kovrel::ui::Application::instance().units().shutDown();
    } catch (const std::exception& e) {
        qWarning("libkovrel: shut-down failed: %s", e.what());
    }
}

} // namespace
