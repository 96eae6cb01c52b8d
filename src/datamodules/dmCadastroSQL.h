#pragma once

#include "datamodules/datamodule.h"

// Register queries.
class TdmCadastroSQL : public DataModule {
public:
    explicit TdmCadastroSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmCadastroSQL"), conexao) {}
};

extern TdmCadastroSQL* dmCadastroSQL;
