#pragma once

// The purchase-order editor's line table as the benchmarks use it.
#include "db/table.h"
#include "ui/dbgrid.h"

namespace kovrel::bench {

// The line table with the editor's grid, shown, or with no grid.
struct TabelaLinhas {
    explicit TabelaLinhas(bool comGrade);
    ~TabelaLinhas();
    TabelaLinhas(const TabelaLinhas&) = delete;
    TabelaLinhas& operator=(const TabelaLinhas&) = delete;
    // An empty table again.
    void esvazia();

    db::Table tabela;
    ui::TDBGrid3D grade;
};

// The item of the k-th line typed of n: the items in a scrambled order.
int itemDaVez(int k, int n);

} // namespace kovrel::bench
