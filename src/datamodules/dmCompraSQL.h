#pragma once

#include "datamodules/datamodule.h"

// Purchasing queries.
class TdmCompraSQL : public DataModule {
public:
    explicit TdmCompraSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmCompraSQL"), conexao) {}
};

extern TdmCompraSQL* dmCompraSQL;
