/*
 * Declares the purchasing module, which adds no components when it is constructed.
 */
#pragma once

#include "datamodules/datamodule.h"

// Purchasing procedures (C_...).
class TdmCompra : public DataModule {
public:
    explicit TdmCompra(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmCompra"), conexao) {}
};

extern TdmCompra* dmCompra;
