#pragma once

#include <QString>

// The tree's messages (PAI "Geral"): 61 a corrupt tree, 62 an empty
// description, 63 and 64 a refused deletion, 65 to 67 the refusals raised
// as Erro. The texts are the defaults of the translation table.
QString TextoCentroCustos(int numero);
// Shows message `numero` (warning, caption "FENKWin").
void MensagemCentroCustos(int numero);
// Raises Erro with the translated text of message `numero`.
[[noreturn]] void ErroCentroCustos(int numero);
