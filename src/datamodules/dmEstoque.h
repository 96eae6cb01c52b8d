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
    // The item's commitment and shortage (XEMPENHO, XQTDADEFALTANTE, ...).
    kovrel::db::StoredProc* E_CALCULA_EMPENHO_FALTANTE = nullptr;
    // The item of a typed code in a company (XDESCRICAO "*": none).
    kovrel::db::StoredProc* CAD_ACHAIESOMENTECODIGO = nullptr;
    // A move between two storage locations.
    kovrel::db::StoredProc* E_INSERE_MOVSTQINTERNA = nullptr;
};

extern TdmEstoque* dmEstoque;
