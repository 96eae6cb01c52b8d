#pragma once

#include <QString>

// One selected plain column, sort column or grouped column of the query
// assistant. A computed sort or group column keeps its expression in
// Campo with Tabela empty; a date group keeps "trunc(T.C,'unit')".
struct TReg {
    QString Tabela;
    QString Campo;
    int Posicao = 0; // index in the used-columns list when saved, 0 when absent
    QString Titulo;
};

// One computed column: Expressao is exactly the text shown in the
// used-columns list.
struct TRegistroAvancado {
    QString Expressao;
    int Posicao = 0;
    QString Titulo;
};
