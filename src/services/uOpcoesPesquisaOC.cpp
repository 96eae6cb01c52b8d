/*
 * Builds the purchase-order search options form, with its single colour checkbox in a vertical
 * layout, and connects the form to the error handler. The global pointer starts null.
 */
#include "services/uOpcoesPesquisaOC.h"

#include "services/uTrataErro.h"

#include <QCheckBox>
#include <QVBoxLayout>

TfOpcoesPesquisaOC* fOpcoesPesquisaOC = nullptr;

TfOpcoesPesquisaOC::TfOpcoesPesquisaOC(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fOpcoesPesquisaOC"), parent) {
    cbCoresOC = new QCheckBox(QStringLiteral("Cores na pesquisa de OCs"), this);
    cbCoresOC->setObjectName(QStringLiteral("cbCoresOC"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbCoresOC);
    LigaTrataErro(*this);
}
