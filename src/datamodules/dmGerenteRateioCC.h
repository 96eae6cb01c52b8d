#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class Query;
class StoredProc;
} // namespace kovrel::db

// Apportionment of documents over project cost centres: the components
// the operations of costcentres/apportionment run.
class TdmGerenteRateioCC : public DataModule {
public:
    explicit TdmGerenteRateioCC(kovrel::db::Connection* conexao);
    ~TdmGerenteRateioCC() override;

    kovrel::db::StoredProc* F_PROXIMO_CODRATEIO = nullptr;
    kovrel::db::StoredProc* F_PERSISTE_RATEIO_DOC = nullptr;
    kovrel::db::StoredProc* F_POPULA_TEMP_RATEIO_DOC = nullptr;
    kovrel::db::StoredProc* F_TEMP_LIMPA_RATEIO_DOC = nullptr;
    // The user's percentages and lines of a document kind, and the
    // document's apportionment code (in progress or saved).
    kovrel::db::Query* qPercentRateioDoc = nullptr;
    kovrel::db::Query* qUtilizaRateio_doc = nullptr;
    kovrel::db::Query* qBuscaCodRateio = nullptr;
};

extern TdmGerenteRateioCC* dmGerenteRateioCC;
