#pragma once

namespace kovrel::db {
class Table;
}

// The currency of a purchase order.

// True when the currency has a rate in COTACOES (the latest first), read
// on the ERP database.
bool UltimaCotacaoMoeda(int CodMoeda);

// Converts every money value of every line (net and gross unit prices,
// the discount, the ICMS tax-substitution amount and its base) from
// MoedaAnterior to CodMoeda through V_RETORNAVALORCONVERTIDO, each rounded
// to CasasDecimais as the price mask shows it, so that no line mixes two
// currencies. Empty fields stay empty; the table returns to the row it was
// on. Equal currencies still pass every value through the routine.
void ConverteMoedaItens(kovrel::db::Table& Itens, int MoedaAnterior, int CodMoeda,
                        int CasasDecimais);
