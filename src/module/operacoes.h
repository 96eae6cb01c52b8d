#pragma once

namespace kovrel::ui {
class UnitRegistry;
}

// The module's ways in for its main program besides the export: the set-up
// of the ERP-wide state and the screens its menus open, offered through the
// platform's registry of module operations while the module is loaded.
void RegistraOperacoesModulo(kovrel::ui::UnitRegistry& unidades);
