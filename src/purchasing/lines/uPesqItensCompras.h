#pragma once

#include "stock/search/uPesqItemEstoque.h"

// " FENKWin - Itens de Estoque" of purchasing: the stock item search over
// the families and items the order's supplier delivers (every supplier's
// with the host's option on), in the company handed over.
class TfPesqItensCompras : public TfPesqItemEstoque {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uPesqItensCompras")
public:
    explicit TfPesqItensCompras(QWidget* parent = nullptr);

    // The form's Tag (company) and its main panel's (supplier).
    void Recebe(int CodEmpresa, int CodFornecedor);

protected:
    QString SqlFamilias(bool porCodigo) const override;
    QString SqlItens(bool todas, bool porCodigo) const override;
    void ParametrosFamilias(kovrel::db::Query& q) const override;
    void ParametrosItens(kovrel::db::Query& q) const override;

private:
    QString CondicaoFornecedor() const;

    int CodEmpresa_ = 0;
    int CodFornecedor_ = 0;
};

// The switch of the host's item-search option form: search the items of
// every supplier, not only the order's. Set by the host.
extern bool PesquisaItensTodosFornecedores;
