#pragma once

#include <QString>

// The statements the reconciliation screen builds for its lists.

// The order clause of the pendency list: by the document's date or by its
// due date ("Prazo"), ascending or descending.
QString SQLOrdemPendencias(bool PorPrazo, bool Decrescente);

// The entries of an item in the window, one row per movement (no
// grouping), without an order clause.
QString MontaSQLEntradas();
// The exits of an item in the window, grouped as the data module groups
// them, without an order clause.
QString MontaSQLSaidas();

// The order clause of a click on a column title of the entries or exits
// list. DATAHORA and the calculated Total order by date, newest first; a
// field of the statement's own list orders by that field, quoted; any
// other name never reaches the statement and orders by date as well.
QString OrdemTituloEntradas(const QString& Campo);
QString OrdemTituloSaidas(const QString& Campo);
