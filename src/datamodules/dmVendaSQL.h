#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class Query;
}

// Sales queries.
class TdmVendaSQL : public DataModule {
public:
    explicit TdmVendaSQL(kovrel::db::Connection* conexao);
    ~TdmVendaSQL() override;

    // One programming row (xcodempresa, xcodprog, xorigem "ESTOQUE" or
    // "SERVICO") with the table it lives in: 'pc' items, 'pcs' services.
    kovrel::db::Query* qAcha_ProgCompras_codprog = nullptr;

private:
    void CriaComponentesProgCompras();
};

extern TdmVendaSQL* dmVendaSQL;
