// The designer's commands: preview, print, leave, page, and the dialogs of
// its "Campos...", "Configurar..." and "Avançado..." buttons.
#include "reportdesigner/designer/Relat.h"

#include "query/wizard/etapasassistente.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "ui/application.h"
#include "ui/checklist.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"

#include <QCheckBox>

// Empties the check lists of both the subtotal and the total dialogs, so neither keeps fields from
// an earlier report.
void TfoCfgRelat::LimpaCheckListsTotais() {
    CampoSubTotal().Lista()->clear();
    CampoTotal().Lista()->clear();
}

// Each MostraDados call fills its dialog from the report grid; the Click handlers below run it
// just before the dialog is shown.
void TfoCfgRelat::MostraDadosSubTotal() {
    CampoSubTotal().MostraDados(GradeRelatorio);
}

void TfoCfgRelat::MostraDadosTotal() {
    CampoTotal().MostraDados(GradeRelatorio);
}

void TfoCfgRelat::MostraDadosConfigNum() {
    ConfigCampoNumerico().MostraDados(GradeRelatorio);
}

// The controls are copied into ListaRelatorio before closing, so the next visit can restore them
// with LerListaRelatorio.
void TfoCfgRelat::btVoltarClick() {
    AtualizoListaRelatorio();
    close();
}

void TfoCfgRelat::Fechar1Click() {
    btVoltarClick();
}

void TfoCfgRelat::sbFecharClick() {
    // Takes focus off the control being edited before the settings are copied, so a focus-out
    // reaction on that control happens first.
    if (QWidget* ativo = focusWidget())
        ativo->clearFocus();
    Fechar1Click();
}

void TfoCfgRelat::ConfigurarPagina1Click() {
    ui->PageControl1->setCurrentWidget(ui->tsPagina);
}

void TfoCfgRelat::btCamposSubTotalClick() {
    MostraDadosSubTotal();
    CampoSubTotal().showModal();
}

void TfoCfgRelat::btCamposTotalClick() {
    MostraDadosTotal();
    CampoTotal().showModal();
}

void TfoCfgRelat::btConfigNumClick() {
    MostraDadosConfigNum();
    ConfigCampoNumerico().showModal();
    // The dialog is modal, so the widths are re-measured only once it has closed.
    RemedeLargurasMedidas();
}

void TfoCfgRelat::btAvancadoClick() {
    // The grouping dialog works on the grid; the checked columns are refreshed after it returns.
    AvGrupo().AgrupAvancado(GradeRelatorio);
    AtualizarCamposChecked();
}
