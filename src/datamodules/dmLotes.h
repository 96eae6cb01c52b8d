#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class Query;
}

// Batch queries.
class TdmLotes : public DataModule {
public:
    explicit TdmLotes(kovrel::db::Connection* conexao);
    ~TdmLotes() override;

    // Whether the item is traced by batches in the current company
    // (retorno 1; xcodie, xcodempresa, xcodfamilia).
    kovrel::db::Query* qItemRastreavel = nullptr;

    // True only when the item's RASTREABILIDADE is 'Sim' in the company
    // (the current one: callers hand it in, this module cannot see it);
    // false for an item without a row and on any error.
    bool VerificaItemRastreavel(int CodFamilia, const QString& CodIE, qint64 CodEmpresa);
};

extern TdmLotes* dmLotes;
