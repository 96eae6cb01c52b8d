/*
 * Declares the sales procedures module, which has nothing beyond its named base.
 */
#pragma once

#include "datamodules/datamodule.h"

// Sales procedures (V_...).
class TdmVenda : public DataModule {
public:
    explicit TdmVenda(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmVenda"), conexao) {}
};

extern TdmVenda* dmVenda;
