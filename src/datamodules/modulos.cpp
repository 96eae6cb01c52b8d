/*
 * Owns the fifteen data-module globals. CriaModulosDados frees any earlier set and makes a new one
 * with dmDados first. LiberaModulosDados first runs the release callbacks that
 * LiberaComModulosDados collected, then deletes the modules in reverse order of creation.
 */
#include "datamodules/modulos.h"

#include <utility>
#include <vector>

TdmDados* dmDados = nullptr;
TdmGeral* dmGeral = nullptr;
TdmGeralSQL* dmGeralSQL = nullptr;
TdmCadastro* dmCadastro = nullptr;
TdmCadastroSQL* dmCadastroSQL = nullptr;
TdmVenda* dmVenda = nullptr;
TdmVendaSQL* dmVendaSQL = nullptr;
TdmDataSource* dmDataSource = nullptr;
TdmEstoque* dmEstoque = nullptr;
TdmEstoqueSQL* dmEstoqueSQL = nullptr;
TdmLotes* dmLotes = nullptr;
TdmCompra* dmCompra = nullptr;
TdmCompraSQL* dmCompraSQL = nullptr;
TdmGerenteRateioCC* dmGerenteRateioCC = nullptr;
TdmFinanceiro* dmFinanceiro = nullptr;

namespace {

// The old module is deleted before the new pointer is stored. Passing nullptr only frees and
// clears it.
template <class T> void troca(T*& global, T* novo) {
    delete global;
    global = novo;
}

// A function-local static, built on first use.
std::vector<void (*)()>& liberacoes() {
    static std::vector<void (*)()> lista;
    return lista;
}

} // namespace

// Calling it again first frees the earlier set and runs the pending callbacks.
void CriaModulosDados(kovrel::db::Connection* conexao) {
    LiberaModulosDados();
    troca(dmDados, new TdmDados(conexao));
    troca(dmGeral, new TdmGeral(conexao));
    troca(dmGeralSQL, new TdmGeralSQL(conexao));
    troca(dmCadastro, new TdmCadastro(conexao));
    troca(dmCadastroSQL, new TdmCadastroSQL(conexao));
    troca(dmVenda, new TdmVenda(conexao));
    troca(dmVendaSQL, new TdmVendaSQL(conexao));
    troca(dmDataSource, new TdmDataSource(conexao));
    troca(dmEstoque, new TdmEstoque(conexao));
    troca(dmEstoqueSQL, new TdmEstoqueSQL(conexao));
    troca(dmLotes, new TdmLotes(conexao));
    troca(dmCompra, new TdmCompra(conexao));
    troca(dmCompraSQL, new TdmCompraSQL(conexao));
    troca(dmGerenteRateioCC, new TdmGerenteRateioCC(conexao));
    troca(dmFinanceiro, new TdmFinanceiro(conexao));
}

void LiberaComModulosDados(void (*libera)()) {
    liberacoes().push_back(libera);
}

void LiberaModulosDados() {
    // Those made on demand first: a later set-up may bring another
    // connection, which they must not outlive pointing at this one.
    for (void (*libera)() : std::exchange(liberacoes(), {}))
        libera();
    // dmDados last: the others run on its connection.
    troca<TdmFinanceiro>(dmFinanceiro, nullptr);
    troca<TdmGerenteRateioCC>(dmGerenteRateioCC, nullptr);
    troca<TdmCompraSQL>(dmCompraSQL, nullptr);
    troca<TdmCompra>(dmCompra, nullptr);
    troca<TdmLotes>(dmLotes, nullptr);
    troca<TdmEstoqueSQL>(dmEstoqueSQL, nullptr);
    troca<TdmEstoque>(dmEstoque, nullptr);
    troca<TdmDataSource>(dmDataSource, nullptr);
    troca<TdmVendaSQL>(dmVendaSQL, nullptr);
    troca<TdmVenda>(dmVenda, nullptr);
    troca<TdmCadastroSQL>(dmCadastroSQL, nullptr);
    troca<TdmCadastro>(dmCadastro, nullptr);
    troca<TdmGeralSQL>(dmGeralSQL, nullptr);
    troca<TdmGeral>(dmGeral, nullptr);
    troca<TdmDados>(dmDados, nullptr);
}
