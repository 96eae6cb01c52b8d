#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class TCCProjetoLinha;
namespace Ui {
class TfServicoOrdem;
}
namespace kovrel::db {
class Query;
}

// " FENKWin - Seleção de uma Etapa para uma Ordem de Compra": an external
// service stage the order's supplier performs. The editor hands over the
// company (the form's Tag), the supplier (the Tag of "Identificação da
// etapa"), the order's currency and financial deadline, opens qServicos
// through rbCodigoClick, shows it modally and on OK (with a cost-centre
// tag other than -1) reads the current stage and the edits.
class TfServicoOrdem : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uServicoOrdem")
public:
    explicit TfServicoOrdem(QWidget* parent = nullptr);
    ~TfServicoOrdem() override;

    Ui::TfServicoOrdem& ui() const { return *ui_; }
    void Recebe(int CodEmpresa, int CodFornecedor, int CodMoedaOrdem,
                const QString& PrazoFinanceiro);

    void rbCodigoClick();
    void FormActivate();
    void CarregaDadosServico();
    void btOkClick();
    TCCProjetoLinha& CCProjeto() const { return *cc_; }

    kovrel::db::Query* qServicos;

protected:
    void formShow() override;

private:
    void LimpaCampos();

    std::unique_ptr<Ui::TfServicoOrdem> ui_;
    TCCProjetoLinha* cc_ = nullptr;
    int CodEmpresa_ = 0;
    int CodFornecedor_ = 0;
    int CodMoedaOrdem_ = 1;
    QString PrazoFinanceiro_;
};
