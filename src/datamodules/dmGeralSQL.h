#pragma once

#include "datamodules/datamodule.h"

// General queries (grid layouts, decision cube, currencies, mail addresses).
class TdmGeralSQL : public DataModule {
public:
    explicit TdmGeralSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmGeralSQL"), conexao) {}
};

extern TdmGeralSQL* dmGeralSQL;
