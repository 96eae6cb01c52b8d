#pragma once

#include "db/dataset.h"
#include "ui/dbgrid.h"

#include <functional>

// What the rows of a grid's list add up to, each row giving `valor`.
inline double SomaLista(const kovrel::ui::TDBGrid3D& Grade,
                        const std::function<double(const kovrel::db::Dataset&)>& Valor) {
    kovrel::db::Dataset& q = *Grade.dataset();
    double total = 0;
    for (q.first(); !q.eof(); q.next())
        total += Valor(q);
    return total;
}

// A number of the row a list stands on.
inline double Campo(const kovrel::db::Dataset& Linha, const char* Nome) {
    return Linha.fieldByName(QLatin1String(Nome))->asFloat();
}
