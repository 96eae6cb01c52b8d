#include "purchasing/editor/lines/posicaolinha.h"

#include "db/table.h"

void IrParaLinha(kovrel::db::Table& Tabela, int Linha) {
    if (!Tabela.active() || Tabela.isEmpty())
        return;
    Tabela.first();
    for (int i = 1; i < Linha && i < Tabela.recordCount(); ++i)
        Tabela.next();
}
