#pragma once

namespace kovrel::ui {
class UnitRegistry;
}

// The shared services' work at load and unload: the module-wide
// TRuloUtil (uRuloUtil) and the script engine's class importer with the
// standard class sets and the numeric edit. The module registers these
// units, in this order, before it starts up.
void RegistraUnidadesServicos(kovrel::ui::UnitRegistry& unidades);
