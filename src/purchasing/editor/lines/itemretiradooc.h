#pragma once

#include <QString>

// A line removed from an existing order while it is edited; the save
// deletes it from the stored order.
struct TItemRetiradoDaOC {
    QString Codigo;
    int CodFamilia = 0;
    int CodEmpresa = 0;
    QString Origem; // "ITEM" or "SERV"
};
