#pragma once

#include <QString>

// The warnings of the order lines (caption "FENKWin", looked up under the
// editor's form name by their numbers): 2, 3, 4, 5, 6, 7, 8, 26, 27, 28,
// 29 and 49.
void MensagemLinhas(int Numero);
// "Deseja realmente excluir o item selecionado?" (59): true on "Sim".
bool ConfirmaExclusaoLinha();

// The form name the texts are translated under.
extern const QString NomeFormOrdemCompra;
