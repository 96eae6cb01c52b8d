#pragma once

#include "stock/actions/itemconciliacao.h"
#include "stock/actions/rotinaspendencia.h"

// The actions of the reconciliation screen on its current pendency. Each
// checks the user's right to change the screen's data again and refuses
// (Erro) without it.

// "&Alterar Quantidade Empenhada ...": the production-order dialog or the
// common one (UsaDialogoEmpenhoOF), modal, freed afterwards; the screen
// refreshes when it closes. A change that fails is rolled back; the common
// dialog stays on the pendency, the production-order dialog closes.
void AlteraEmpenho(const TItemConciliacao& Item);
// "Excluir Empenho/Faltante": after "Sim" to message 6, deletes the
// pendency and refreshes the screen.
void ExcluiPendencia(const TItemConciliacao& Item);
// "Destinar Material Disponível...": the quantity dialog up to the smaller
// of the available quantity and the pendency's shortage; commits it to the
// pendency and refreshes the screen.
void DestinaMaterial(const TItemConciliacao& Item);
// "Observação do item na OC": the observation of the item in purchase
// order CodOC, read-only.
void MostraObsItemOC(const TItemConciliacao& Item, int CodOC);
