/*
 * Declares the financial data module, which has nothing beyond its named base.
 */
#pragma once

#include "datamodules/datamodule.h"

// Financial procedures.
class TdmFinanceiro : public DataModule {
public:
    explicit TdmFinanceiro(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmFinanceiro"), conexao) {}
};

extern TdmFinanceiro* dmFinanceiro;
