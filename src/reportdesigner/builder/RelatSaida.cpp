// The designer's commands that build the report and preview or print it,
// and the page-setup lists that act on the template report at once.
#include "reportdesigner/designer/Relat.h"

#include "reportdesigner/builder/papel.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/template/QReport.h"
#include "services/uErroOracle.h"
#include "services/uTradutor.h"
#include "text/exception.h"
#include "ui_AvGrupo.h"
#include "ui_Relat.h"

using kovrel::ui::MsgDlgType;

namespace {

TfoQR& Modelo() {
    if (!foQR)
        throw kovrel::EInvalidOperation(QStringLiteral("O relatório modelo não foi criado."));
    return *foQR;
}

// The preview of the last build is open beside the designer: it comes
// forward, and nothing is built again over the controls it shows.
bool VisualizacaoAberta() {
    return foQR && foQR->QuickRep1.raisePreview();
}

} // namespace

void TfoCfgRelat::btOKCfgPagClick() {
    if (VisualizacaoAberta())
        return;
    AtualizoListaRelatorio();
    MostraDadosSubTotal();
    MostraDadosTotal();
    if (foAvGrupo && foAvGrupo->ui->checkUsarSubTot2->isChecked())
        foAvGrupo->MostraDadosSubSubTotal(GradeRelatorio);
    DesmontagemRelatorio desmonta(*this);
    MontagemCancelada = false;
    try {
        MontaRelatorio();
        if (!MontagemCancelada)
            Modelo().QuickRep1.preview();
    } catch (const kovrel::Exception& E) {
        Mensagem(objectName(),
                 QStringLiteral("Não foi possível montar o relatório. Alguma opção selecionada "
                                "não é permitida.<enter>Se o problema não for identificado entre "
                                "em contato com a RULO."),
                 MsgDlgType::Error, QStringLiteral("FenkWin"), 7);
        Mensagem(objectName(), MensagemErroOracle(E), MsgDlgType::Error, QStringLiteral("FENKWin"),
                 0);
    }
}

void TfoCfgRelat::Imprimir1Click() {
    if (VisualizacaoAberta())
        return;
    if (!Modelo().QuickRep1.printerSetup(this))
        return;
    SpeedButton3Click();
}

void TfoCfgRelat::SpeedButton3Click() {
    if (VisualizacaoAberta())
        return;
    AtualizoListaRelatorio();
    DesmontagemRelatorio desmonta(*this);
    MontagemCancelada = false;
    MontaRelatorio();
    if (!MontagemCancelada)
        Modelo().QuickRep1.print();
}

void TfoCfgRelat::cbTamPagChange() {
    if (CarregandoRelatorio || !foQR || ui->cbTamPag->currentIndex() < 0)
        return;
    if (const auto tamanho = TamanhoDoPapel(ui->cbTamPag->currentText()))
        foQR->QuickRep1.page().paperSize = *tamanho;
}

void TfoCfgRelat::cbOrientacaoChange() {
    if (CarregandoRelatorio || !foQR)
        return;
    foQR->QuickRep1.page().orientation = OrientacaoDaLista(ui->cbOrientacao->currentIndex());
}
