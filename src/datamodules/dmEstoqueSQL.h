#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class Query;
}

// Stock queries and their fields.
class TdmEstoqueSQL : public DataModule {
public:
    explicit TdmEstoqueSQL(kovrel::db::Connection* conexao);
    ~TdmEstoqueSQL() override;

    // An item's open purchase-order lines and open production orders
    // (xCodEmpresa, xCodFamilia, xCodIE).
    kovrel::db::Query* qCompras = nullptr;
    kovrel::db::Query* qProducao = nullptr;
    // An item's stock entries and exits in a date window (also xLimInf,
    // xLimSup, dates compared by day), newest first; each row with its
    // Total = QTDADE x PRECOUNITARIOSTQ (the list's quantity at its unit
    // price), computed by the statement.
    kovrel::db::Query* qEntradas = nullptr;
    kovrel::db::Query* qSaidas = nullptr;
    // The print copies of the entries and exits lists.
    kovrel::db::Query* qImprimeRelatorio = nullptr;
    kovrel::db::Query* qImprimeRelatorio2 = nullptr;
    // TOTAL of the item's purchase programming not yet attended
    // (xCodEmpresa, xCODIE).
    kovrel::db::Query* qTotalProgComprasItem = nullptr;
};

// The exits statement of qSaidas without its order clause.
QString SQLSaidasSemOrdem();

extern TdmEstoqueSQL* dmEstoqueSQL;
