#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class StoredProc;
}

// Stock procedures (E_...).
class TdmEstoque : public DataModule {
public:
    explicit TdmEstoque(kovrel::db::Connection* conexao);
    ~TdmEstoque() override;

    // The reconciliation summary of an item (XCODEMPRESA, XCODFAMILIA,
    // XCODIE; thirteen outputs).
    kovrel::db::StoredProc* E_CALCULA_TOTAIS = nullptr;
};

extern TdmEstoque* dmEstoque;
