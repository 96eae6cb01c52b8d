#pragma once

#include "datamodules/datamodule.h"

// Data sources on the other containers' datasets.
class TdmDataSource : public DataModule {
public:
    explicit TdmDataSource(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmDataSource"), conexao) {}
};

extern TdmDataSource* dmDataSource;
