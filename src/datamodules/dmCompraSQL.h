#pragma once

#include "datamodules/datamodule.h"

#include "db/query.h"

// Purchasing queries.
class TdmCompraSQL : public DataModule {
public:
    explicit TdmCompraSQL(kovrel::db::Connection* conexao)
        : DataModule(QStringLiteral("dmCompraSQL"), conexao) {
        // The supplier's items of the purchase-order line dialog, and the
        // families and items of the purchasing item search, the
        // supplier's stages.
        for (const char* nome : {"qItensCompras", "qFamilias", "qItensEstoque", "qServicos"})
            Add<kovrel::db::Query>(QString::fromLatin1(nome), conexao)
                ->setName(QString::fromLatin1(nome));
        // The stored lines of an order and the lines prepared for the user.
        for (const char* nome : {"qTabelaTemp", "qTempItens"})
            Add<kovrel::db::Query>(QString::fromLatin1(nome), conexao)
                ->setName(QString::fromLatin1(nome));
    }
};

extern TdmCompraSQL* dmCompraSQL;
