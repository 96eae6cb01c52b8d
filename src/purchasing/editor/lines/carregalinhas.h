#pragma once

#include <QString>

namespace kovrel::db {
class Table;
}
struct TOrdemCompra;

// Filling the line table of the purchase-order editor.

// The stored lines of the order (mode "A"): the table is emptied, then a
// line per stored stock or service line, with the quotation it attends,
// the code used of its project centre, its gross price and its stored
// price and quantity (for the change log of the save). A stock line of an
// item the supplier no longer delivers is not loaded.
void GeraTabelaTemp(kovrel::db::Table& Tabela, const TOrdemCompra& Ordem, const QString& NumeroOC);

// The lines prepared for the logged user (modes "G" and "C"): the table is
// emptied, then one line each with the quantity in the supplier's units.
// Gross price and discount stay empty until typed.
void AtualizaTabelaTemp(kovrel::db::Table& Tabela, int CodFornecedor, const QString& NumeroOC);

// Some line has that code and that family (compared as text); the table
// stays on its row.
bool AchaItemTabelaTemp(kovrel::db::Table& Tabela, const QString& Codigo,
                        const QString& CodFamilia);
// Some line has that code.
bool AchaServicoTabelaTemp(kovrel::db::Table& Tabela, const QString& Codigo);

// The code used of a project centre of the logged company; empty when the
// lookup fails.
QString CodUsadoCCProjetos(int CodCCProjetos);
