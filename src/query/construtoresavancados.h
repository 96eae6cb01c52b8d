#pragma once

#include "query/etapasassistente.h"

// The wizard's entry into the three builders: shows the builder and
// gives back its result text after "OK", empty otherwise. Installed as
// the wizard's DefineFuncaoAvancada when the module loads.
QString ConstroiExpressaoAvancada(TConstrutorAvancado Construtor, kovrel::ui::TDBGrid3D* Grade);
