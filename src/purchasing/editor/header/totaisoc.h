#pragma once

namespace kovrel::db {
class Table;
}

// The totals of a purchase order, over its line table, from the stored
// net prices (PRECO, kept at the decimals the save stores): a line's units
// are worth quantity x net price + discount, with the IPI on top (a
// service line: quantity x price alone), so each total is, to the cent
// and in decimal, what the save stores and the payables get. A line with
// no gross price yet (a prepared one) counts its units 0. Each walks the
// lines from the first with the grid's updates suspended (a line being
// typed is posted first) and goes back to the row it started from; empty
// fields count as 0. A closed table has no lines.

// Sum over the lines of ICMSST - DESCONTO + the units' worth (a negative
// total stays negative).
double TotalOC(kovrel::db::Table& Itens);

// What is still to invoice: per line, with F the invoiced quantity capped
// at the quantity, the worth of the QTDADE - F units - DESCONTO, plus
// ICMSST while the line is not exactly invoiced. A sum below 0 gives 0.
double TotalAFaturarOC(kovrel::db::Table& Itens);

// The total as the save stores it: TotalOC with each net price at the
// configured decimals of prices (0 = two), whatever the line holds.
double TotalGravadoOC(kovrel::db::Table& Itens, int CasasDecimaisPreco);
