#pragma once

#include <functional>

class TfoCfgRelat;

// Where the designer hands over to the report builders: the report of the
// designer's settings (previewed or printed) and the fixed-style report of
// a caller's grid. Until a builder is installed, the user is told that the
// step is not available.
using TMontaRelatorio = std::function<void(TfoCfgRelat& Designer, bool Imprimir)>;
using TMontaRelatorioPronto = std::function<void(TfoCfgRelat& Designer)>;

// Install a builder; empty restores the notice. They return the one
// installed before.
TMontaRelatorio DefineMontaRelatorio(TMontaRelatorio Monta);
TMontaRelatorioPronto DefineMontaRelatorioPronto(TMontaRelatorioPronto Monta);

void MontaRelatorio(TfoCfgRelat& Designer, bool Imprimir);
void MontaRelatorioPronto(TfoCfgRelat& Designer);
