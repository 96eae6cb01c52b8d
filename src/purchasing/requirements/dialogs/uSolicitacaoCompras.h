#pragma once

#include "ui/form.h"

#include <QDate>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace Ui {
class TfSolicitacaoCompras;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TNumEdit;
}

// "FENKWin - Solicitação de Compras": a purchase request typed by hand,
// for a stock item or a service stage chosen through "...".
//
// Calling contract (the requirements list, "&Nova"): after re-checking the
// right to create requests, make one, showModal(), free it; mrOk means a
// request was written (or its failure reported): run the list query again.
// The request is committed before "Operação realizada com sucesso!" shows.
class TfSolicitacaoCompras : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uSolicitacaoCompras")
public:
    explicit TfSolicitacaoCompras(QWidget* parent = nullptr);
    ~TfSolicitacaoCompras() override;

    void TipoClick();
    void btPesqClick();
    void btOKClick();

    // The key of the thing chosen (btPesq's Tag): the item's family or
    // the stage's code.
    int Chave() const;
    // Today plus the item's largest supplier lead time.
    QDate PrazoMinimo() const { return PrazoMinimo_; }

    QRadioButton *rbItem, *rbServico;
    QLineEdit *eCodigo, *eDescricao, *eEvento;
    QPushButton *btPesq, *btOK, *btCancela;
    kovrel::ui::TNumEdit* neQtdade;
    QDateEdit* dePrazo;
    QPlainTextEdit* mObs;
    kovrel::db::Query *qServicosEtapas, *qryAux;

protected:
    void formShow() override;

private:
    void LimpaEscolha();
    void DefineChave(int Chave);
    void PesquisaItem();
    void PesquisaServico();
    bool Valida();
    void IncluiSolicitacao();

    std::unique_ptr<Ui::TfSolicitacaoCompras> ui_;
    QDate PrazoMinimo_;
};
