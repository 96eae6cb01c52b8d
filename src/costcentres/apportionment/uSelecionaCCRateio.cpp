/*
 * Lets the user pick a project for an apportionment line. The constructor hides the apportionment
 * button and fixes the selector on the projects tree. Insert or a double click ends the dialog
 * with result 1, either when no centre is chosen or when PodeInserir(1) allows the pick.
 * Cancelling stores "*" and ends with 2.
 */
#include "costcentres/apportionment/uSelecionaCCRateio.h"

#include "ui_uSelecionaCentroCustos.h"

#include <QTreeWidget>

TfSelecionaCCRateio::TfSelecionaCCRateio(QWidget* parent)
    : TSeletorCentroCustos(QStringLiteral("fSelecionaCCRateio"), false, 3, 2) {
    if (parent)
        setParent(parent, windowFlags());
    ui().btRateio->hide();
    RecebeCentroCustos(QStringLiteral("PROJETOS"), 1);
    connectHandler(ui().bInserir, &QPushButton::clicked, [this] { bInserirClick(); });
    connectHandler(ui().tvCentroCustos, &QTreeWidget::itemDoubleClicked,
                   [this] { bInserirClick(); });
    connectHandler(ui().bCancelar, &QPushButton::clicked, [this] { bCancelarClick(); });
}

TfSelecionaCCRateio::~TfSelecionaCCRateio() = default;

void TfSelecionaCCRateio::formShow() {
    IniciaExibicao();
}

void TfSelecionaCCRateio::bInserirClick() {
    if (Nenhum()) {
        setModalResult(1);
        return;
    }
    if (PodeInserir(1))
        setModalResult(1);
}

void TfSelecionaCCRateio::bCancelarClick() {
    // "*" is stored before the result is set, so it is already there when the modal call returns
    // to the line dialog.
    EscolheCodigo(QStringLiteral("*"));
    setModalResult(2);
}
