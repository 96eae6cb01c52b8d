#pragma once

#include <QString>

class TEditorLinhas;
class TfItemOrdemCompra;
class TfPesqItensCompras;
class TfServicoOrdem;
struct TNovaLinha;
struct TOrdemCompra;

// Adding lines to the purchase-order editor through its dialogs.

// What the dialogs and the new lines take from the order being edited.
struct TOrdemDasLinhas {
    const TOrdemCompra* Ordem = nullptr; // supplier, project centre
    int CodMoeda = 1;                    // the currency chosen
    QString PrazoFinanceiro;             // the text of "Prazo Real"
    QString TextoCCProjeto;              // the text of the editor's edCCProjeto
};

// "Adicionar Item de Estoque...": the supplier's items in the item
// dialog (message 2 when it has none); on OK with a valid cost centre a
// line not listed yet (message 3) is added with the dialog's values and
// its gross price as the price last stored; it removes the authorisation.
// True when a line was added.
bool IncluiItemEstoque(TEditorLinhas& Editor, TfItemOrdemCompra& Dialogo,
                       const TOrdemDasLinhas& Dados);

// "Adicionar Etapa/Serviço...": the supplier's stages (message 28 when it
// has none); on OK with a valid cost centre a stage not listed yet
// (message 27) is added. The authorisation stays: only a changed total
// marks the lines changed.
bool IncluiServico(TEditorLinhas& Editor, TfServicoOrdem& Dialogo, const TOrdemDasLinhas& Dados);

// The item list of the "Código" column (its ellipsis and a double click),
// on a line without a code: the chosen item (message 7 when listed)
// comes with the IPI and price of its last purchase and the quantity
// still to buy; it removes the authorisation. Message 8 when the supplier
// delivers no item.
bool ListagemdosItens(TEditorLinhas& Editor, TfPesqItensCompras& Pesquisa,
                      const TOrdemDasLinhas& Dados);

// The steps every inclusion takes once its dialog has answered. A line
// with that code and family already listed gives the message `Mensagem`
// and false; otherwise the lines are marked changed (and the
// authorisation removed) and the answer is true.
bool ItemAusente(TEditorLinhas& Editor, const QString& Codigo, const QString& CodFamilia,
                 int Mensagem);
// The line appended to the order and posted, both totals worked out again
// and the new line left in edit state.
void AcrescentaNaOrdem(TEditorLinhas& Editor, const TNovaLinha& Linha);
