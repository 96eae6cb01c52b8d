#pragma once

#include "query/wizard/etapasassistente.h"

namespace kovrel::ui {
class UnitRegistry;
}

// The wizard's entry into the three builders: shows the builder and
// gives back its result text after "OK", empty otherwise.
QString ConstroiExpressaoAvancada(TConstrutorAvancado Construtor, kovrel::ui::TDBGrid3D* Grade);

// The unit that installs ConstroiExpressaoAvancada as the wizard's
// DefineFuncaoAvancada at module load and removes it at unload.
void RegistraConstrutoresAvancados(kovrel::ui::UnitRegistry& unidades);
