#pragma once

#include "ui/form.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace Ui {
class TfDigitaObs;
}

// " FENKWin - Observação": the observation of an item in a purchase
// order, read-only or editable as its caller says; 500 characters at most.
class TfDigitaObs : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uDigitaObs")
public:
    explicit TfDigitaObs(QWidget* parent = nullptr);
    ~TfDigitaObs() override;

    static constexpr int kTamanhoMaximo = 500;
    // Read-only: the memo cannot change and "&Ok" is disabled.
    void Prepara(const QString& Texto, bool Editando);
    QString Texto() const;

    QLabel* lTitulo;
    QPlainTextEdit* eObs;
    QPushButton *btOk, *btCancelar;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfDigitaObs> ui_;
};
