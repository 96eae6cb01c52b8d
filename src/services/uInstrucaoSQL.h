#pragma once

#include <QString>
#include <QStringList>

// A select statement assembled from its parts, for the search statements
// that share columns, tables and joins.
struct TInstrucaoSQL {
    QStringList colunas;
    QStringList tabelas;
    QStringList condicoes;
    QStringList agrupamento;
    bool distinto = false;

    QString Texto() const;
};
