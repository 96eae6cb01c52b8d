#pragma once

#include "query/builders/construtorcondicao.h"

#include <memory>

namespace Ui {
class TFoTotAv;
}

// The group-condition builder (" FENKWin - Totalizado por - Avançado")
// behind "Avançado..." of the wizard's "Totalizado por" page. Its table
// and column combos serve the aggregate functions only.
class TFoTotAv : public TFoCondicaoAv {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "UnitTotAv")
public:
    explicit TFoTotAv(QWidget* parent = nullptr);
    ~TFoTotAv() override;

    Ui::TFoTotAv& ui() const { return *ui_; }

    void MostraCamposFuncao();

    void btInserirFuncaoClick();
    void btEClick();
    void btOuClick();
    void btNaoClick();

protected:
    void LimpaProprios() override;

private:
    std::unique_ptr<Ui::TFoTotAv> ui_;
};

namespace UnitTotAv {
// Shows the builder for the caller's grid; the modal result.
int FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade);
} // namespace UnitTotAv

// The text of the last "OK" (empty after "Cancelar").
void BuscaListaAgrupadoAvancado(QString& Lista);
