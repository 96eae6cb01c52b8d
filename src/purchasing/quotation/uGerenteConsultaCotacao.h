#pragma once

#include "datamodules/datamodule.h"

#include <QString>

namespace kovrel::db {
class Query;
class StoredProc;
} // namespace kovrel::db

// The module's quotation data module: the statements with which the
// purchase-order editor reads and records the quotation lines an order
// attends. The quotation manager's own statements are not carried.
class TdmConsultaCotacao : public DataModule {
public:
    explicit TdmConsultaCotacao(kovrel::db::Connection* conexao);
    ~TdmConsultaCotacao() override;

    // The quotation one order line attends (:xCodOC, :xCodigo,
    // :xCodFamiliaEtapa, :xCodEmpresa); no row = none.
    kovrel::db::Query* qPopulaTempCotacao;
    // Record the attended quantity of a quotation item or service.
    kovrel::db::StoredProc* C_CRUD_ITEMOC_COTACAO;
    kovrel::db::StoredProc* C_CRUD_SERVICOOC_COTACAO;

    // Display formats of quantities and prices, from CasasDecimaisQtdade
    // and CasasDecimaisPreco when the module is made.
    QString FormatoQtdade;
    QString FormatoPreco;

private:
    void DataModuleCreate();
};

// Made by the purchase-order editor on its first opening; lives as long
// as the data modules it was made beside (LiberaModulosDados frees it).
extern TdmConsultaCotacao* dmConsultaCotacao;

// The quotation data module on the data modules' ERP connection, made
// when there is none yet.
TdmConsultaCotacao* ConsultaCotacao();
