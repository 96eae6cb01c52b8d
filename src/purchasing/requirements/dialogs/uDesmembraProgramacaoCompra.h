#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
namespace Ui {
class TfDesmembraProgramacaoCompra;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class TNumEdit;
}

// "FENKWin - Desmembra Programação": splits one programming row into
// parts whose quantities are typed one by one.
//
// Calling contract (the requirements list, "Desmembrar &Programação..."):
//   TfDesmembraProgramacaoCompra d;          // one per use
//   d.CarregaDesmembramento(CodProg, Origem, Codigo, Descricao, Qtdade);
//   d.showModal();                           // mrOk: the row was split
//   then free it and reopen the list.
// CodProg and Origem ("ESTOQUE" or "SERVICO") are the list row's key.
// "Salvar" writes every part and deletes the row in one transaction: all
// of it or, on a failure, nothing (the dialog then stays open). A row
// whose stored quantity is no longer Qtdade, or that is gone, is refused.
class TfDesmembraProgramacaoCompra : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uDesmembraProgramacaoCompra")
public:
    explicit TfDesmembraProgramacaoCompra(QWidget* parent = nullptr);
    ~TfDesmembraProgramacaoCompra() override;

    void CarregaDesmembramento(qint64 CodProg, const QString& Origem, const QString& Codigo,
                               const QString& Descricao, double Qtdade);

    // Handlers.
    void popDesmembramentoPopup(); // enables "&Excluir registro"
    void InserirNovaProgramacaoClick();
    void ExcluirRegistroClick();
    void btSalvarClick();
    void sgQuantidadeSelectCell(int Linha);

    // The part rows as the grid holds them (row 1 is the first part; row
    // 0 is the fixed row).
    int RowCount() const;
    QString Parte(int Linha) const;
    double SomaDesmembramento();

    QLabel *pCodigo, *pdescricao;
    kovrel::ui::TNumEdit *neqtdade, *neqtdaderetirada;
    QTableWidget* sgQuantidade;
    QMenu* popDesmembramento;
    QAction *miInserir, *miExcluir;
    QPushButton *btSalvar, *btCancelar;
    // The row being split (xcodempresa, xcodprog, xorigem) with the table
    // it lives in: 'pc' items, 'pcs' services.
    kovrel::db::Query* qAcha_ProgCompras_codprog;

private:
    double PedeQuantidadeParte();
    void AdicionaParte(double Quantidade);
    void MostraSoma();
    bool TemParte() const;
    bool ValidaDesmembramento();
    void SalvaDesmembramento();
    void IncluiParteDesmembrada(double Quantidade);
    void ExcluiProgramacaoDesmembrada();

    std::unique_ptr<Ui::TfDesmembraProgramacaoCompra> ui_;
    qint64 CodProg_ = 0;
    QString Origem_;
    double QtdadeLida_ = 0; // as the list read it, unrounded
    int LinhaSelecionada_ = 0;
};
