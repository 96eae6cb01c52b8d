#pragma once

#include "datamodules/datamodule.h"

// Batch queries.
class TdmLotes : public DataModule {
public:
    explicit TdmLotes(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmLotes"), conexao) {}
};

extern TdmLotes* dmLotes;
