/*
 * Shows text that the caller fills into mItens, with tab stops set so that tabbed columns line up.
 * "Fechar" is the cancel button and closes the dialog with mrCancel.
 */
#include "purchasing/requirements/dialogs/uItensDuplicados.h"

#include "services/uTrataErro.h"
#include "ui_uItensDuplicados.h"

#include <QPlainTextEdit>
#include <QPushButton>

TfItensDuplicados::TfItensDuplicados(QWidget* parent)
    : Form(QStringLiteral("fItensDuplicados"), parent), ui_(new Ui::TfItensDuplicados) {
    ui_->setupUi(this);
    mItens = ui_->mItens;
    btFechar = ui_->btFechar;
    // Tab stops every 8 characters line the quantities up.
    mItens->setTabStopDistance(8 * mItens->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    setCancelButton(btFechar);
    bindModalResult(btFechar, kovrel::ui::mrCancel);
    LigaTrataErro(*this);
}

TfItensDuplicados::~TfItensDuplicados() = default;
