#pragma once

#include "datamodules/datamodule.h"

// Stock queries and their fields.
class TdmEstoqueSQL : public DataModule {
public:
    explicit TdmEstoqueSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmEstoqueSQL"), conexao) {}
};

extern TdmEstoqueSQL* dmEstoqueSQL;
