#pragma once

#include "stock/history/transferenciaitem.h"
#include "ui/form.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace Ui {
class TfTransferenciaLocaisArmazenamento;
}
namespace kovrel::ui {
class LookupCombo;
class TNumEdit;
} // namespace kovrel::ui

// "FENKWin - Transferência entre locais de Armazenamento": moves a
// quantity of one item (of one batch, for items traced by batches) from
// one storage location of the company to another. Made once, kept alive;
// closing empties it.
class TfTransferenciaLocaisArmazenamento : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uTransferenciaLocaisArmazenamento")
public:
    explicit TfTransferenciaLocaisArmazenamento(QWidget* parent = nullptr);
    ~TfTransferenciaLocaisArmazenamento() override;

    void RecebeCodigoItem(const QString& CodIE, int CodFamilia);
    // The item of the current row of the item's location list.
    void CarregaItemDoLocal();

    void FormShow();
    void CarregaLocais();
    void AtualizaQuantidadeOrigem();
    void AtualizaLotes();
    void ValidaCodigo();
    void bCodigoClick();
    void Button2Click();
    bool ValidaTransferencia();
    void SalvaTransferencia();
    void LimpaCampos();
    void bConciliacaoClick();

    int CodFamilia() const { return CodFamilia_; }
    const QString& Unidade() const { return Unidade_; }

    QLineEdit *eCodigo, *eDescricao, *eObs, *eDoc;
    QToolButton* bCodigo;
    kovrel::ui::TNumEdit *neQtdade, *neQuantidade, *neqtdadelote;
    kovrel::ui::LookupCombo *dblcbOrigem, *dblcbDestino, *dblcLote;
    QLabel *lLote, *lQtdadeLote;
    QPushButton *bConciliacao, *Button2, *Button1;

public slots:
    void done(int Resultado) override;

protected:
    void formShow() override;

private:
    void AtualizaBotaoConciliacao();
    void CarregaItem(const QString& Codigo);
    int ChaveOrigem() const;
    int ChaveDestino() const;
    // The chosen batch's quantity, without re-reading the list.
    void MostraQuantidadeLote();

    std::unique_ptr<Ui::TfTransferenciaLocaisArmazenamento> ui_;
    int CodFamilia_ = 0;
    QString Unidade_;
    bool Rastreavel_ = false;
};

// The dialog, made on first use (owned by the application).
TfTransferenciaLocaisArmazenamento& TransferenciaLocaisArmazenamento();
