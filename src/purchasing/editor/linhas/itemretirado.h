#pragma once

#include <QList>
#include <QString>

// A line removed from an existing order, kept until the next order is
// shown; the save frees the requirements it attended.
struct TItemRetiradoDaOC {
    QString Codigo;
    int CodFamilia = 0;
    int CodEmpresa = 0;
    QString Origem; // "ITEM" or "SERV"
};

using TItensRetirados = QList<TItemRetiradoDaOC>;
