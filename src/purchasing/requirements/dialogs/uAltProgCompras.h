#pragma once

#include "ui/form.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Ui {
class TfAltProgCompras;
}
namespace kovrel::db {
class Dataset;
}
namespace kovrel::ui {
class TDateEdit;
class TNumEdit;
} // namespace kovrel::ui

// "FENKWin - Alteração de Programação de Compras": the quantity, the
// order-generation date, the release and the observation of one
// programming row. "&Ok" refuses a quantity below the one calculated as
// needed.
//
// Calling contract (the requirements list): the list makes one when it is
// created and frees it when destroyed. "&Alterar" re-checks the user's
// right to write, then calls
//   AlteraProgramacao(*fAltProgCompras, ProgramacaoDeCompras, Marcadas)
// with the list dataset on its current row and the number of marked rows;
// true means the row was changed and the list is reopened at the same row.
class TfAltProgCompras : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uAltProgCompras")
public:
    explicit TfAltProgCompras(QWidget* parent = nullptr);
    ~TfAltProgCompras() override;

    // Fills the dialog from the list's current row (CODIGO, DATA,
    // EVENTOGERADOR, QTDADE, DATAGERACAOOC, LIBERADO, DATALIBERACAO, OBS);
    // the observation takes at most as many characters as OBS holds.
    void CarregaProgramacao(const kovrel::db::Dataset& Linha);
    // The calculated quantity the row was filled with.
    double QtdadeCalculada() const { return QtdadeCalculada_; }

    void btOkClick();

    QLineEdit *eCodIE, *eData, *eEvento, *eDataLiberacao;
    kovrel::ui::TNumEdit* neQtdade;
    kovrel::ui::TDateEdit* deDataGeracaoOC;
    QCheckBox* ckLiberado;
    QPlainTextEdit* mmOBS;
    QPushButton *btOk, *btCancelar;

private:
    void LimitaObs();

    std::unique_ptr<Ui::TfAltProgCompras> ui_;
    double QtdadeCalculada_ = 0;
    int TamanhoObs_ = 0; // 0: no limit
};

// "&Alterar" on the list's current row: message 8 on an empty list, 9
// with no row marked, 10 when an order attends the row; otherwise the
// dialog, and on "&Ok" C_ALTERA_PROGCOMPRAS in a transaction (released
// today when the row was not released yet). True when the row was
// changed. A database failure raises, with nothing written; so does a row
// another session deleted or changed since the list read it.
bool AlteraProgramacao(TfAltProgCompras& Dialogo, const kovrel::db::Dataset& Lista, int Marcadas);
