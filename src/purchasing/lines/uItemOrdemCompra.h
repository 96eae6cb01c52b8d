#pragma once

#include "ui/form.h"

#include <QString>
#include <cstdint>
#include <memory>

struct TOrdemCompra;
class TCCProjetoLinha;
namespace Ui {
class TfItemOrdemCompra;
}
namespace kovrel::db {
class Query;
}

// "FENKWin - Seleção de Item de Estoque para uma Ordem de Compra": a stock
// item the order's supplier delivers, with its suggested quantity, price,
// IPI, ICMS and ICMS tax substitution. The editor hands over the order,
// calls rbCodigoClick, shows it modally and on OK (with a cost-centre tag
// other than -1) reads the current row of qItensCompras and the edits.
class TfItemOrdemCompra : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uItemOrdemCompra")
public:
    explicit TfItemOrdemCompra(QWidget* parent = nullptr);
    ~TfItemOrdemCompra() override;

    Ui::TfItemOrdemCompra& ui() const { return *ui_; }

    // The order being edited (null: no order object, no ICMS ST), the
    // order's currency and the text of its financial deadline.
    void Recebe(const TOrdemCompra* Ordem, int CodMoedaOrdem, const QString& PrazoFinanceiro);

    // The supplier's item list, by code or by description.
    void rbCodigoClick();
    void FormActivate();
    void CarregaDadosItem();
    // The item's price x 10,000 in the order's currency.
    std::int64_t PrecoItemConvertido();
    void CalculaICMSST();
    void btOkClick();

    // The project cost centre (edCCProjeto and its Tag).
    TCCProjetoLinha& CCProjeto() const { return *cc_; }

    kovrel::db::Query* qItensCompras;
    std::unique_ptr<kovrel::db::Query> qFornecedorIE;

protected:
    void formShow() override;

private:
    void LimpaCampos();
    // The unit price from the gross price, the discount and the quantity.
    void AtualizaPreco();
    QString EstadoFornecedor() const;
    double Coeficiente() const;
    int CodFornecedor() const;
    int CodEmpresa() const;
    QString CodIE() const;
    int CodFamilia() const;

    std::unique_ptr<Ui::TfItemOrdemCompra> ui_;
    TCCProjetoLinha* cc_ = nullptr;
    const TOrdemCompra* Ordem_ = nullptr;
    int CodMoedaOrdem_ = 1;
    QString PrazoFinanceiro_;
};
