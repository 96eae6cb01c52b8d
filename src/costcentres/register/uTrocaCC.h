#pragma once

#include "ui/form.h"

#include <memory>

namespace Ui {
class TfTrocaCC;
}

// Moves what is booked on the register's current centre to another centre
// of the same tree (F_TROCA_CCCONTAS / F_TROCA_CCPROJETOS), in one
// transaction and only after the user confirms, naming both centres. The
// new centre comes from the picker or is typed as its code used. One
// instance is kept.
class TfTrocaCC : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uTrocaCC")
public:
    explicit TfTrocaCC(QWidget* parent = nullptr);
    ~TfTrocaCC() override;

    // The register's kind (0 accounts, 1 projects) and current centre,
    // set before each showing.
    void RecebeCentro(int Indice, const QString& CodArvore, const QString& Descricao);

    // The new centre's internal code: 0 none, -1 the typed code is not
    // registered.
    int CodigoNovo() const { return codigo_; }

    void btPesqFornecClick();
    void eNovaContaExit();
    void btOkClick();

protected:
    void formShow() override;

private:
    bool Projetos() const { return indice_ == 1; }
    void Aviso(int contas, int projetos, const QString& texto);
    void Remaneja();

    std::unique_ptr<Ui::TfTrocaCC> ui_;
    int indice_ = 0;
    QString codArvore_, descricao_;
    int codigo_ = 0;
};

// The application's reassignment dialog, made on first use.
TfTrocaCC& fTrocaCC();
