/*
 * Declares the sales queries module; its inline constructor only names the base.
 */
#pragma once

#include "datamodules/datamodule.h"

// Sales queries.
class TdmVendaSQL : public DataModule {
public:
    explicit TdmVendaSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmVendaSQL"), conexao) {}
};

extern TdmVendaSQL* dmVendaSQL;
