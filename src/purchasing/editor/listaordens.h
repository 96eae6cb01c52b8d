#pragma once

#include <QDate>

// The purchase-order list the editor walks (dmDados->OrdemCompra): the
// main form's order search (type 8) of the logged company in the main
// form's period, sorted by the field the main form's sort chooser names
// when it is a field of the list as last opened (by CodOC, the first,
// otherwise). Closes, rebuilds and opens it. Inicio and Fim, when given,
// take the place of the main form's period.
void AbreListaOrdensCompra(const QDate& Inicio = QDate(), const QDate& Fim = QDate());
