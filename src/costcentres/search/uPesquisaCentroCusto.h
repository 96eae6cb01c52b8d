#pragma once

#include "db/query.h"
#include "ui/form.h"

#include <memory>

namespace Ui {
class TfPesquisaCentroCusto;
}

// The description search of the cost centres: the active centres of one
// tree (not the root) whose description holds the typed text, taken
// literally. "Ok" keeps the row's internal code, "Cancelar" -1; the close
// box keeps the code of the previous use. One instance is kept.
class TfPesquisaCentroCusto : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uPesquisaCentroCusto")
public:
    explicit TfPesquisaCentroCusto(QWidget* parent = nullptr);
    ~TfPesquisaCentroCusto() override;

    void TipoContas() { tipo_ = u'C'; }
    void TipoProjetos() { tipo_ = u'P'; }
    int CodigoSelecionado() const { return codigo_; }
    QString CodigoUsadoSelecionado() const { return codigoUsado_; }

    void ConcluirClick();
    void OkClick();

    kovrel::db::Query qPesquisa;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfPesquisaCentroCusto> ui_;
    QChar tipo_ = u'C';
    int codigo_ = 0;
    QString codigoUsado_;
};

// The application's description search, made on first use.
TfPesquisaCentroCusto& fPesquisaCentroCusto();
