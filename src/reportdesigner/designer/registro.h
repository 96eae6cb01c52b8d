#pragma once

namespace kovrel::ui {
class UnitRegistry;
}

// Makes the designer the query assistant's next step at module load (its
// forms made for each call of AssistenteConsulta, and its entry) and
// removes it at unload.
void RegistraUnitRelat(kovrel::ui::UnitRegistry& unidades);

// The designer's forms that are missing: foCfgRelat, foAvGrupo and the
// four check-list dialogs, each looked up by its name first.
void CriaFormsDoRelatorio();
