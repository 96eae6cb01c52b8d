#pragma once

#include "query/builders/construtorcondicao.h"

#include <memory>

namespace Ui {
class TFoFiltroAv;
}

// The filter builder (" FENKWin - Filtro - Avançado") behind
// "Avançado..." of the wizard's "Filtro" page. It lists every view of the
// assistant.
class TFoFiltroAv : public TFoCondicaoAv {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "UnitFiltroAv")
public:
    explicit TFoFiltroAv(QWidget* parent = nullptr);
    ~TFoFiltroAv() override;

    Ui::TFoFiltroAv& ui() const { return *ui_; }

    void MostraCampos();

    void btInserirCampoClick();

private:
    std::unique_ptr<Ui::TFoFiltroAv> ui_;
};

namespace UnitFiltroAv {
// Shows the builder for the caller's grid; the modal result.
int FuncaoAvancada(kovrel::ui::TDBGrid3D* Grade);
} // namespace UnitFiltroAv

// The text of the last "OK" (empty after "Cancelar").
void BuscaListaClausulaAvancado(QString& Lista);
