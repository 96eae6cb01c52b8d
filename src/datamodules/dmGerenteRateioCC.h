#pragma once

#include "datamodules/datamodule.h"

// Apportionment of documents over project cost centres.
class TdmGerenteRateioCC : public DataModule {
public:
    explicit TdmGerenteRateioCC(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmGerenteRateioCC"), conexao) {}
};

extern TdmGerenteRateioCC* dmGerenteRateioCC;
