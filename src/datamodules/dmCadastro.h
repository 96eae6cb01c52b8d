#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class StoredProc;
}

// Register procedures (CAD_...).
class TdmCadastro : public DataModule {
public:
    explicit TdmCadastro(kovrel::db::Connection* conexao);

    // The temporary instalments of a purchase order's special payment
    // condition: add, change (by the due date shown), delete.
    kovrel::db::StoredProc* C_INCLUITEMPCONDESP = nullptr;
    kovrel::db::StoredProc* C_ALTERATEMPCONDESP = nullptr;
    kovrel::db::StoredProc* C_EXCLUITEMPCONDESP = nullptr;
};

extern TdmCadastro* dmCadastro;
