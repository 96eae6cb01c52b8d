/*
 * Keeps the main program's person search in one static instance; mostra forwards the request and
 * the query, or throws when none is registered.
 */
#include "host/pesquisapessoa.h"

#include "text/exception.h"

namespace kovrel::host {

PesquisaPessoa& PesquisaPessoa::instance() {
    static PesquisaPessoa pesquisa;
    return pesquisa;
}

RespostaPesquisaPessoa PesquisaPessoa::mostra(const PedidoPesquisaPessoa& pedido,
                                              db::Query& lista) const {
    if (!pesquisa_)
        throw EInvalidOperation(QStringLiteral("the main program offers no person search"));
    return pesquisa_(pedido, lista);
}

} // namespace kovrel::host
