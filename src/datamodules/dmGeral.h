#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class StoredProc;
}

// General stored procedures.
class TdmGeral : public DataModule {
public:
    explicit TdmGeral(kovrel::db::Connection* conexao);
    ~TdmGeral() override;

    // The action log: XCODUSUARIO (integer), XACAO (text).
    kovrel::db::StoredProc* REGISTRA_LOG;
};

extern TdmGeral* dmGeral;
