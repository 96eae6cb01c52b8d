/*
 * Opens the shared person search for the suppliers or carriers of the order header and turns its
 * answer into a PessoaEscolhidaOC. Both searches share one helper that enables exactly one person
 * type and reads the chosen row from qPesqCliente.
 */
#include "purchasing/editor/header/pesquisapessoaoc.h"

#include "datamodules/dmCadastroSQL.h"
#include "db/query.h"
#include "host/pesquisapessoa.h"

namespace {

using kovrel::host::PedidoPesquisaPessoa;
using kovrel::host::TipoPessoa;

PessoaEscolhidaOC pesquisa(PedidoPesquisaPessoa pedido, TipoPessoa tipo) {
    // Only the searched type stays selectable; the four slots are indexed by the TipoPessoa value.
    pedido.tiposHabilitados = {false, false, false, false};
    pedido.tiposHabilitados[size_t(tipo)] = true;
    pedido.tipoEscolhido = tipo;
    kovrel::db::Query& lista = *dmCadastroSQL->qPesqCliente;
    const auto resposta = kovrel::host::PesquisaPessoa::instance().mostra(pedido, lista);
    PessoaEscolhidaOC escolha;
    escolha.Cancelada = resposta.cancelada;
    escolha.Nenhum = resposta.nenhum;
    // The code and name are read from the query's current row only on a real choice; a cancel or
    // "none" leaves CodPessoa 0 and Fantasia empty.
    if (!escolha.Cancelada && !escolha.Nenhum) {
        escolha.CodPessoa = int(lista.fieldByName(QStringLiteral("CodPessoa"))->asInteger());
        escolha.Fantasia = lista.fieldByName(QStringLiteral("Fantasia"))->asString();
    }
    return escolha;
}

} // namespace

PessoaEscolhidaOC PesquisaFornecedorOC(int CodEmpresa) {
    PedidoPesquisaPessoa pedido;
    pedido.empresa = CodEmpresa;
    pedido.titulo = QStringLiteral("Pesquisa de Fornecedores");
    pedido.rotuloLista = QStringLiteral("Fornecedores");
    pedido.nenhumHabilitado = false;
    return pesquisa(pedido, TipoPessoa::Fornecedores);
}

PessoaEscolhidaOC PesquisaTransportadoraOC(int CodEmpresa) {
    PedidoPesquisaPessoa pedido;
    pedido.empresa = CodEmpresa;
    pedido.caption = QStringLiteral(" FENKWin - Pesquisa de Transportadora");
    pedido.nenhumHabilitado = true;
    return pesquisa(pedido, TipoPessoa::Transportadoras);
}
