#pragma once

#include <functional>

class TfoCfgRelat;

// Where the designer's entry hands over to the fixed-style report of a
// caller's grid. Until its builder is installed, the user is told that
// the step is not available.
using TMontaRelatorioPronto = std::function<void(TfoCfgRelat& Designer)>;

// Install the builder; empty restores the notice. Returns the one
// installed before.
TMontaRelatorioPronto DefineMontaRelatorioPronto(TMontaRelatorioPronto Monta);

void MontaRelatorioPronto(TfoCfgRelat& Designer);
