/*
 * Declares the add or change dialog for one item of the price consultation. The caller passes its
 * settings through AtribuiModo and PermiteServicos, may preload an item with CarregaItemCotar, and
 * reads the result back through CodigoItem, CodFamiliaItem and QtdadeItem.
 */
#pragma once

#include "ui/form.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Ui {
class TfIncItemCotar;
}
namespace kovrel::ui {
class TNumEdit;
}

// The dialog that adds one stock item to the price consultation's list
// ("I") or changes the quantity of a listed one ("A").
class TfIncItemCotar : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uIncItemCotar")
public:
    explicit TfIncItemCotar(QWidget* parent = nullptr);
    ~TfIncItemCotar() override;

    // Read in formShow, so it must be set before the dialog is shown.
    void AtribuiModo(const QString& Modo) { this->Modo = Modo; }
    // Only hides or shows the service option; done resets it to true.
    void PermiteServicos(bool Permite) { ServicosPermitidos = Permite; }
    void CarregaItemCotar(const QString& Tipo, const QString& Codigo, const QString& Descricao,
                          int CodFamilia, double Qtdade);
    QString CodigoItem() const;
    int CodFamiliaItem() const { return CodFamilia; }
    double QtdadeItem() const;

    void eCodigoExit();
    void btPesqClick();
    void btOKClick();

    QRadioButton *rbItem, *rbServico;
    QLabel* lCodigo;
    QLineEdit *eCodigo, *eDescricao;
    QPushButton *btPesq, *btOK, *btCancelar;
    kovrel::ui::TNumEdit* neQtdade;

    // "I" adds an item and "A" changes the quantity of a loaded one; formShow also treats any
    // value other than "A" as an addition.
    QString Modo = QStringLiteral("I");
    // The family of the chosen item, set by the lookup or the search and zeroed when the item is
    // cleared.
    int CodFamilia = 0;
    bool ServicosPermitidos = true;
    // True only while CarregaItemCotar fills the fields, so the code lookup is skipped.
    bool Carregando = false;

protected:
    void formShow() override;
    void done(int result) override;

private:
    void LimpaItem();
    void BuscaItem();
    bool ValidaItemCotar();

    std::unique_ptr<Ui::TfIncItemCotar> ui_;
};
