#pragma once

#include "query/builders/construtoravancado.h"

#include <memory>

namespace Ui {
class TFoCampoAv;
}

// The computed-column builder (" FENKWin - Colunas - Avançado") behind
// "Avançado..." of the wizard's "Colunas" page.
class TFoCampoAv : public TFoAvancado {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "UnitCampoAv")
public:
    explicit TFoCampoAv(QWidget* parent = nullptr);
    ~TFoCampoAv() override;

    Ui::TFoCampoAv& ui() const { return *ui_; }

    void FormActivate();
    void LimpaCampos();
    void MostraTabelas();
    void SelecionaTabela();
    void MostraCampos();
    void MostraCamposFuncao();
    void VerificaRepetidoCamposAv();
    void VerificaRepetidoFuncaoAv();

    void btInserirCampoClick();
    void btInserirOperadorClick();
    void btInserirValorClick();
    void btInserirFuncaoClick();
    void cbCampoFuncaoChange();
    void cbFuncaoChange();

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TFoCampoAv> ui_;
};

namespace UnitCampoAv {
// Shows the builder for the caller's grid; the modal result.
int FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade);
} // namespace UnitCampoAv

// The text of the last "OK" (empty after "Cancelar").
void BuscaListaCampoAvancado(QString& Lista);
