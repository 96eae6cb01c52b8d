#pragma once

#include <QString>

// The supplier and carrier searches of the purchase-order header, through
// the main program's person search (host/pesquisapessoa.h) over
// qPesqCliente of dmCadastroSQL.
struct PessoaEscolhidaOC {
    bool Cancelada = true;
    bool Nenhum = false; // the "none" box ticked: clear the person
    int CodPessoa = 0;
    QString Fantasia;
};

// Suppliers only, chosen; title "Pesquisa de Fornecedores", list
// "Fornecedores"; no "none" box.
PessoaEscolhidaOC PesquisaFornecedorOC(int CodEmpresa);
// Carriers only, chosen; caption " FENKWin - Pesquisa de Transportadora";
// the "none" box enabled.
PessoaEscolhidaOC PesquisaTransportadoraOC(int CodEmpresa);
