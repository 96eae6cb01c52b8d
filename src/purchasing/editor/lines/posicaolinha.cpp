/*
 * Moves the line table to a row by its number, and runs a walk with controls disabled before
 * returning to that row number.
 */
#include "purchasing/editor/lines/posicaolinha.h"

#include "db/controlsdisabled.h"
#include "db/table.h"

#include <algorithm>

void IrParaLinha(kovrel::db::Table& Tabela, int Linha) {
    if (!Tabela.active() || Tabela.isEmpty())
        return;
    Tabela.checkBrowseMode();
    // Linha 0 becomes 1. With 5 rows, 9 becomes 5. The bookmark index below is 0-based.
    const int linha = std::clamp(Linha, 1, Tabela.recordCount());
    if (linha == 1)
        Tabela.first();
    else
        Tabela.gotoBookmark(Tabela.bookmarkAt(linha - 1));
}

void NaMesmaLinha(kovrel::db::Table& Tabela, const std::function<void()>& Percurso) {
    const kovrel::db::ControlsDisabled quieto(Tabela);
    const int linha = Tabela.recNo();
    Percurso();
    IrParaLinha(Tabela, linha);
}
