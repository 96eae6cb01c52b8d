#pragma once

#include <QString>
#include <functional>

// What the actions on a pendency need of the reconciliation screen: its
// item, its kind, the available quantity its summary shows, and its
// refresh. The pendency acted on is the current row of
// dmDados.Empenho_Faltante, as the list shows it.
struct TItemConciliacao {
    int CodFamilia = 0;
    QString CodIE;
    int Comprado = 0; // 1 bought, 0 produced
    double Disponivel = 0;
    std::function<void()> Atualiza;
};
