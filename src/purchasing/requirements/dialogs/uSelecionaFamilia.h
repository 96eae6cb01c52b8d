#pragma once

#include "ui/form.h"

#include <memory>

class QPushButton;
namespace Ui {
class TfSelecionaFamilia;
}
namespace kovrel::ui {
class LookupCombo;
}

// "FENKWin - Seleção de Familia": one family of dmDados FamiliaIE, ordered
// by code.
//
// Calling contract (the requirements list, "Selecionar Itens por
// &Família"): make one, showModal(); on mrOk read
// dblcFamilia->keyValue() (CODFAMILIA; a null value: none chosen, do
// nothing); free it.
class TfSelecionaFamilia : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uSelecionaFamilia")
public:
    explicit TfSelecionaFamilia(QWidget* parent = nullptr);
    ~TfSelecionaFamilia() override;

    kovrel::ui::LookupCombo* dblcFamilia;
    QPushButton *btOk, *btCancelar;

private:
    std::unique_ptr<Ui::TfSelecionaFamilia> ui_;
};
