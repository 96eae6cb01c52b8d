#pragma once

namespace kovrel::db {
class Table;
}

// The two totals of a purchase order, over its line table. Each walks the
// lines from the first with the grid's updates suspended (a line being
// typed is posted first) and goes back to the row it started from; empty
// fields count as 0. A closed table has no lines.

// Sum over the lines of ICMSST - DESCONTO + QTDADE x PRECOBRUTO x (1 +
// IPI / 100), as it comes (a negative total stays negative).
double TotalOC(kovrel::db::Table& Itens);

// What is still to invoice: per line, with F the invoiced quantity capped
// at the quantity, (QTDADE - F) x PRECOBRUTO x (1 + IPI / 100) -
// DESCONTO, plus ICMSST while the line is not exactly invoiced. A sum
// below 0 gives 0.
double TotalAFaturarOC(kovrel::db::Table& Itens);

// The total as the save stores it, from what it writes of each line: the
// net price at the configured decimals of prices (0 = two); a stock
// line's ICMS-ST, discount and IPI (quantity x gross price being quantity
// x net price + discount); a service line's quantity and price alone. In
// decimal, to the cent: the total an order shows again when reopened.
double TotalGravadoOC(kovrel::db::Table& Itens, int CasasDecimaisPreco);
