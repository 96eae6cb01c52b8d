#pragma once

#include "purchasing/editor/save/gravacaoordemcompra.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kovrel::db {
class Dataset;
}

// What the requirements list opens that lives outside its own unit: the
// main program's supplier search, the purchase-order editor and the
// list's dialogs. Each is one call here, so the list's handlers read as
// the ERP's.
namespace progcompras {

// The main program's supplier search (caption " FENKWin - Pesquisa de
// Fornecedor", suppliers only): the chosen supplier's person code, or
// nothing when the search was not confirmed. It is the person search the
// main program offers (host/pesquisapessoa.h) over qPesqCliente, unless
// DefinePesquisaFornecedor put another in its place; without either the
// call refuses.
using PesquisaFornecedorFn = std::function<std::optional<qint64>()>;
void DefinePesquisaFornecedor(PesquisaFornecedorFn Pesquisa);
std::optional<qint64> PesquisaFornecedor();

// Whether an order editor is open (form "fOrdemCompra").
bool EditorOrdemCompraAberto();
// The editor in mode "G" on the lines prepared for the user, with the
// project cost centre handed over; shown modally. Its save marks the
// requirements Marcadas gives as attended.
void AbreOrdemCompraGerada(qint64 Fornecedor, int CodCCProjetos, const QString& CodUsado,
                           std::function<QList<kovrel::purchasing::ProgramacaoMarcada>()> Marcadas);

// The dialogs (see each one's calling contract):
// the change dialog on the list's current row; true when it was changed;
bool DialogoAlteracao(const kovrel::db::Dataset& Lista, int Marcadas);
// the split of one row; true when it was split;
bool DialogoDesmembramento(qint64 CodProg, const QString& Origem, const QString& Codigo,
                           const QString& Descricao, double Qtdade);
// the manual purchase request; true on OK;
bool DialogoSolicitacao();
// the suppliers and contacts of an item;
void DialogoFornecedores(int CodEmpresa, const QString& CodIE, int CodFamilia);
// the family choice: the family's code, or nothing;
std::optional<int> DialogoFamilia();
// the where-used list of an item;
void DialogoOndeUsa(const QString& CodIE, int CodFamilia, const QString& Descricao);
// the items that were already in the price consultation.
void DialogoItensDuplicados(const QString& Linhas);
// Frees the dialogs the list keeps (the change dialog and, unless another
// screen shares it, the where-used form).
void LiberaDialogos();

} // namespace progcompras
