#pragma once

#include "datamodules/datamodule.h"

namespace kovrel::db {
class Database;
class Query;
class StoredProc;
} // namespace kovrel::db

// The main data module: the ERP connection veDEZU, registered under the
// database name "vedezu" while the module lives, and the shared
// transaction on it.
//
// The transaction is flat: IniciaTransacao joins a running transaction,
// and the first ConfirmaTransacao or DesfazTransacao ends it for
// everybody. None of them fails on an inactive state; errors of the
// database itself propagate.
class TdmDados : public DataModule {
public:
    // The main program's open connection to the ERP database.
    explicit TdmDados(kovrel::db::Connection* conexao);
    ~TdmDados() override;

    kovrel::db::Database* veDEZU;
    // The query assistant's components (dmDadosConsulta.cpp).
    kovrel::db::StoredProc* spAchaTipoCampo = nullptr;
    // The result of the assistant's query: the result window shows it and
    // the report designer reads it.
    kovrel::db::Query* qConsulta = nullptr;
    // The query wizard's dictionary components (dmDadosAssistente.cpp):
    // the column lists, the automatic joins, and the descriptions and
    // titles of tables and columns.
    kovrel::db::Query* qCampos = nullptr;
    kovrel::db::Query* qAchaRelacionamento = nullptr;
    kovrel::db::StoredProc* spAchaDescricaoTabela = nullptr;
    kovrel::db::StoredProc* spAchaDescricaoCampo = nullptr;
    kovrel::db::StoredProc* spAchaTituloCampo = nullptr;
    // The report designer's company logo (dmDadosRelatorio.cpp).
    kovrel::db::Query* qLogoEmpresa = nullptr;
    // Stock (dmDadosEstoque.cpp): an item's pendencies (xCodEmpresa,
    // xCodFamilia, xCodIE), quantities divided by the exit coefficient of
    // the sales-order line, ordered by date; the company's items
    // (xCodEmpresa), ordered by code.
    kovrel::db::Query* Empenho_Faltante = nullptr;
    kovrel::db::Query* ItensEstoque = nullptr;
    // The cost-centre trees (dmDadosCentroCustos.cpp): each kind's own
    // table and its parent-child rows; the pickers give them their SQL.
    kovrel::db::Query* CCContas = nullptr;
    kovrel::db::Query* qCCContas = nullptr;
    kovrel::db::Query* CCProjetos = nullptr;
    kovrel::db::Query* qCCProjetos = nullptr;
    // Purchasing (dmDadosCompras.cpp): the purchase-order list that the
    // editor walks (its statement is the main form's order search; field
    // CodOC), and the active payment conditions.
    kovrel::db::Query* OrdemCompra = nullptr;
    kovrel::db::Query* CondPgto = nullptr;
    // The purchase requirements list (dmDadosProgCompras.cpp); its
    // statement is the list form's.
    kovrel::db::Query* ProgramacaoDeCompras = nullptr;
    // A person's contacts for the purchase-order header (its handlers set
    // the statement).
    kovrel::db::Query* qContato = nullptr;

    void IniciaTransacao();
    void ConfirmaTransacao();
    void DesfazTransacao();
    bool EmTransacao() const;

private:
    void CriaComponentesConsulta();
    void CriaComponentesAssistente();
    void CriaComponentesRelatorio();
    void CriaComponentesEstoque();
    void CriaComponentesCentroCustos();
    void CriaComponentesCompras();
    void CriaComponentesProgCompras();
    void CriaComponentesCabecalhoOC();
};

// The statement of Empenho_Faltante with another order clause (" Order By
// Data" is the data module's own).
QString SQLEmpenhoFaltante(const QString& Ordem);

extern TdmDados* dmDados;

// Runs Escreve in the running transaction of dmDados, or in one of its
// own when none is open: committed when Escreve ends, rolled back when it
// raises. A caller's transaction is left for the caller to end.
template <class F> void NaTransacao(F Escreve) {
    const bool propria = !dmDados->EmTransacao();
    if (propria)
        dmDados->IniciaTransacao();
    try {
        Escreve();
    } catch (...) {
        if (propria)
            dmDados->DesfazTransacao();
        throw;
    }
    if (propria)
        dmDados->ConfirmaTransacao();
}
