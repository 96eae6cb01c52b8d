#pragma once

#include "datamodules/datamodule.h"

// Stock procedures (E_...).
class TdmEstoque : public DataModule {
public:
    explicit TdmEstoque(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmEstoque"), conexao) {}
};

extern TdmEstoque* dmEstoque;
