#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class Query;
}

// Register queries.
class TdmCadastroSQL : public DataModule {
public:
    explicit TdmCadastroSQL(kovrel::db::Connection* conexao);
    ~TdmCadastroSQL() override;

    // ICMS tax substitution (dmCadastroSQLTributos.cpp): a row when the
    // supplier :xCodpessoa is exempt from state registration or a natural
    // person; the substitution row of an item for two states, normal and
    // for a final consumer.
    kovrel::db::Query* qVerificaSubstTributaria = nullptr;
    kovrel::db::Query* qSubstituicaoTributaria = nullptr;
    kovrel::db::Query* qSubstituicaoTributariaCF = nullptr;
    // The long-column text helpers' statements (TCampoLong sets their SQL).
    kovrel::db::Query* qSalvaLong = nullptr;
    kovrel::db::Query* qCarregaLong = nullptr;
    // The instalments of the special payment condition being edited (its
    // dialog sets the statement).
    kovrel::db::Query* qCondPgtoEspecial = nullptr;
    // The purchase-order statuses; the person search's list (CodPessoa,
    // Fantasia), whose current row is the person chosen.
    kovrel::db::Query* qStatusOC = nullptr;
    kovrel::db::Query* qPesqCliente = nullptr;

private:
    void CriaComponentesTributos();
};

extern TdmCadastroSQL* dmCadastroSQL;
