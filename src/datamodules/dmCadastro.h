#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class StoredProc;
}

// Register procedures (CAD_...).
class TdmCadastro : public DataModule {
public:
    explicit TdmCadastro(kovrel::db::Connection* conexao);
    ~TdmCadastro() override;

    // The cost-centre trees (dmCadastroCentroCustos.cpp): the internal code
    // of a tree code (CAD_ACHACODIGOCENTROCUSTOS), the register's writes,
    // its record locks and data by tree code, and the two searches.
    kovrel::db::StoredProc* spRetornaCentroCustos = nullptr;
    kovrel::db::StoredProc* spIncluiCentroCustos = nullptr;
    kovrel::db::StoredProc* spAlteraCentroCustos = nullptr;
    kovrel::db::StoredProc* spExcluiCentroCustos = nullptr;
    kovrel::db::StoredProc* spLockCCContas = nullptr;
    kovrel::db::StoredProc* spLockCCProjetos = nullptr;
    kovrel::db::StoredProc* spAchaCCCodArvore = nullptr;
    kovrel::db::StoredProc* spPesquisaCentroCustos = nullptr;
    kovrel::db::StoredProc* spPesquisaCCAvancado = nullptr;

    // The temporary instalments of a purchase order's special payment
    // condition: add, change (by the due date shown), delete.
    kovrel::db::StoredProc* C_INCLUITEMPCONDESP = nullptr;
    kovrel::db::StoredProc* C_ALTERATEMPCONDESP = nullptr;
    kovrel::db::StoredProc* C_EXCLUITEMPCONDESP = nullptr;

private:
    void CriaComponentesCentroCustos();
    void CriaComponentesCondicaoEspecial();
};

extern TdmCadastro* dmCadastro;
