#pragma once

#include "ui/form.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
namespace Ui {
class TfItensDuplicados;
}

// "FENKWin - Itens Duplicados na Consulta de Preço": the items of a new
// price consultation that were already in the user's list.
//
// Calling contract (the requirements list, "Gerar Consulta de
// &Preços..."): made on first use and kept; the list clears mItens,
// appends one line per item already listed, shows it modally when mItens
// is not empty, then clears it. "&Fechar" closes it.
class TfItensDuplicados : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uItensDuplicados")
public:
    explicit TfItensDuplicados(QWidget* parent = nullptr);
    ~TfItensDuplicados() override;

    QPlainTextEdit* mItens;
    QPushButton* btFechar;

private:
    std::unique_ptr<Ui::TfItensDuplicados> ui_;
};
