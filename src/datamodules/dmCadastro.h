#pragma once

#include "datamodules/datamodule.h"

// Register procedures (CAD_...).
class TdmCadastro : public DataModule {
public:
    explicit TdmCadastro(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmCadastro"), conexao) {}
};

extern TdmCadastro* dmCadastro;
