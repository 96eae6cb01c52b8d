#pragma once

// The purchase-order list the editor walks (dmDados->OrdemCompra): the
// main form's order search (type 8) of the logged company in the main
// form's period, sorted by the field the main form's sort chooser names
// when it is a field of the list as last opened (by CodOC, the first,
// otherwise). Closes, rebuilds and opens it.
void AbreListaOrdensCompra();
