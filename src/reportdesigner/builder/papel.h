#pragma once

#include "report/paper.h"

#include <QString>
#include <optional>

// The report's paper size for an entry of the designer's paper list;
// nothing for a text that is not one of its entries (no selection).
std::optional<kovrel::report::PaperSize> TamanhoDoPapel(const QString& Entrada);

// The orientation for a position of the orientation list: 0 is portrait,
// anything else landscape.
kovrel::report::Orientation OrientacaoDaLista(int Posicao);
