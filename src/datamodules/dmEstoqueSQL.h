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

    // Storage locations and internal moves.
    // The company's enabled locations (xcodempresa).
    kovrel::db::Query* qLocalArmazenamentoHabilitado = nullptr;
    // The company's locations (xcodempresa).
    kovrel::db::Query* qLocalArmazenamento = nullptr;
    // The item's quantity in one location (xcodie, xcodfamilia,
    // xcodarmazenamento, xcodempresa).
    kovrel::db::Query* qQuantidadeItelLocal2 = nullptr;
    // The item's batches in one location (xcodie, xcodfamilia, xcodempresa,
    // xcodarmazenamento).
    kovrel::db::Query* qlotesLocal = nullptr;
    // The item's quantity in the available locations (xCodIE,
    // xCodFamilia, xCodEmpresa).
    kovrel::db::Query* qBuscaQtdDispLocaisArmaz = nullptr;
    // The item's quantity per location (xCodIE, xCodFamilia, xCodEmpresa).
    kovrel::db::Query* qQuantidadeItemLocal = nullptr;
    // One item's internal moves; its screen builds the statement.
    kovrel::db::Query* qMovstqInterna = nullptr;
    // The moves into and out of one location in a period (xdatainicial,
    // xdatafinal, xcodempresa, xcodarmazenamento).
    kovrel::db::Query* qArmazenamentoEntrada = nullptr;
    kovrel::db::Query* qArmazenamentoSaida = nullptr;

    // 1 when the company's location of that code counts as available
    // stock, 0 when not (or when the company has no such location).
    int LocalDisponivel(const QString& Codigo, qint64 CodEmpresa);

private:
    kovrel::db::Query* qScratch_ = nullptr;
};

// The exits statement of qSaidas without its order clause.
QString SQLSaidasSemOrdem();

extern TdmEstoqueSQL* dmEstoqueSQL;
