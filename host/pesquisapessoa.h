#pragma once

#include "host/pesquisapessoa.h"

// The main program's person search, offered to the module
// (kovrel::host::PesquisaPessoa) while the object lives. A minimal search
// over PESSOA: the active people whose trade name holds the typed text;
// for the supplier kind only the suppliers of the company. The chosen
// person is the current row of the list the module hands in.
class HostPesquisaPessoa {
public:
    HostPesquisaPessoa();
    ~HostPesquisaPessoa();
    HostPesquisaPessoa(const HostPesquisaPessoa&) = delete;
    HostPesquisaPessoa& operator=(const HostPesquisaPessoa&) = delete;

    static kovrel::host::RespostaPesquisaPessoa
    mostra(const kovrel::host::PedidoPesquisaPessoa& pedido, kovrel::db::Query& lista);
};
