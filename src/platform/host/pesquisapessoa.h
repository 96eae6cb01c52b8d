#pragma once

#include <QString>
#include <array>
#include <functional>

namespace kovrel::db {
class Query;
}

namespace kovrel::host {

// The ERP's person search form, which belongs to the main program: a
// modal search over people of four kinds. The main program offers it
// here, in the platform library that both load; the module asks for it
// with what the form is to show and reads the chosen person from the
// current row of its own query (fields CODPESSOA and FANTASIA), which the
// search fills and leaves on the row the user chose.
enum class TipoPessoa { Clientes, Fornecedores, Transportadoras, Vendedores };

struct PedidoPesquisaPessoa {
    int empresa = 0;     // the form's Tag: the logged company
    QString caption;     // window title; empty keeps the form's own
    QString titulo;      // the title over the list; empty keeps the form's own
    QString rotuloLista; // the list's label; empty keeps the form's own
    std::array<bool, 4> tiposHabilitados{true, true, true, true}; // by TipoPessoa
    TipoPessoa tipoEscolhido = TipoPessoa::Fornecedores;
    bool nenhumHabilitado = false; // the "none" box
};

struct RespostaPesquisaPessoa {
    bool cancelada = true;
    bool nenhum = false; // the "none" box ticked
};

class PesquisaPessoa {
public:
    using Pesquisa =
        std::function<RespostaPesquisaPessoa(const PedidoPesquisaPessoa&, db::Query& lista)>;

    static PesquisaPessoa& instance();

    // The main program's search; an empty function withdraws it.
    void registra(Pesquisa pesquisa) { pesquisa_ = std::move(pesquisa); }
    bool oferecida() const { return bool(pesquisa_); }
    // Shows the search modally. Raises EInvalidOperation when the main
    // program offers none; the search's own exceptions propagate.
    RespostaPesquisaPessoa mostra(const PedidoPesquisaPessoa& pedido, db::Query& lista) const;

private:
    Pesquisa pesquisa_;
};

} // namespace kovrel::host
