// Follow-up, receipt inspection and printing of the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "datamodules/dmDados.h"
#include "host/configsistema.h"
#include "host/hosttext.h"
#include "purchasing/editor/followup/diariofollowup.h"
#include "purchasing/editor/followup/impressaooc.h"
#include "purchasing/editor/followup/paginainspecao.h"
#include "purchasing/order/uOrdemCompra.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "ui/lookupcombo.h"
#include "ui/richedit.h"
#include "ui_fOrdemCompra.h"

#include <QAction>
#include <QListWidget>
#include <QTextEdit>

namespace {

// Every follow-up, inspection and print call below uses this as the company key, and it is 0 when
// no company is logged in.
int EmpresaDoUsuario() {
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

} // namespace

// The diary and the inspection page are built on first use, and Diario_ acts as the flag. Once it
// is set, later calls return at once, so the signal connections below are made only once. Each
// entry point in this file except HabilitaImpressao calls this first, so no caller has to set it
// up beforehand.
void TfOrdemCompra::PreparaFollowUp() {
    if (Diario_)
        return;
    Ui::TfOrdemCompra& u = ui();
    Diario_ = new TDiarioFollowUp(*u.ScrollBox1);
    // The first callback reports a change. The second enables Save only when the editor is
    // writable and not loading, so filling the page while loading leaves Save as it was.
    PaginaInspecao_ = new TPaginaInspecao(*this, {[this] { Modificado(); },
                                                  [this] {
                                                      if (!SomenteLeitura && !Carregando())
                                                          HabilitaSalvar(true);
                                                  }});
    // Every tab change reloads the diary, and CarregaFollowUp tells it whether the follow-up tab
    // is now the one shown.
    connectHandler(u.pcOrdemCompra, &QTabWidget::currentChanged, [this] { CarregaFollowUp(); });
    connectHandler(u.edtDescricao, &QLineEdit::textChanged, [this](const QString& t) {
        // The include button follows the trimmed text, so typing only spaces keeps it disabled.
        ui().btnIncluir->setEnabled(!t.trimmed().isEmpty());
    });
    connectHandler(u.btnIncluir, &QPushButton::clicked, [this] { IncluiFollowUp(); });
    connectHandler(u.edtDescricao, &QLineEdit::returnPressed, [this] {
        // Enter obeys the same rule as the button, because it checks the button's state instead of
        // the text.
        if (ui().btnIncluir->isEnabled())
            IncluiFollowUp();
    });
    connectHandler(u.eAutorizadoPor, &QLineEdit::textChanged, [this] { HabilitaImpressao(); });
    // This runs once now, so the print commands match the authorizer field before any edit
    // happens.
    HabilitaImpressao();
}

TDiarioFollowUp* TfOrdemCompra::DiarioFollowUp() {
    PreparaFollowUp();
    return Diario_;
}

TPaginaInspecao* TfOrdemCompra::PaginaInspecao() {
    PreparaFollowUp();
    return PaginaInspecao_;
}

void TfOrdemCompra::CarregaFollowUp() {
    PreparaFollowUp();
    // The order code is 0 without an order object. The last two flags are whether the follow-up
    // tab is current and whether Modo differs from "A".
    Diario_->CarregaFollowUp(OrdemCompra ? OrdemCompra->CodOC : 0, EmpresaDoUsuario(),
                             ui().pcOrdemCompra->currentWidget() == ui().tsFollowUp,
                             Modo != QLatin1String("A"));
}

void TfOrdemCompra::IncluiFollowUp() {
    PreparaFollowUp();
    const QString texto = ui().edtDescricao->text();
    // Blank text or no logged-in user adds nothing and leaves the typed text in place.
    if (texto.trimmed().isEmpty() || !UsuarioLogado)
        return;
    // Without the service or its Util, the entry gets an empty GUID.
    const QString guid = fFENK && fFENK->Util() ? fFENK->Util()->NovoGUID() : QString();
    Diario_->IncluiFollowUp(Modo != QLatin1String("A"), OrdemCompra ? OrdemCompra->CodOC : 0,
                            EmpresaDoUsuario(), UsuarioLogado->CodUsuario,
                            kovrel::host::readHostText(UsuarioLogado->UserName), guid, texto);
    // Clearing the field and keeping focus lets the next entry be typed at once.
    ui().edtDescricao->clear();
    ui().edtDescricao->setFocus();
}

void TfOrdemCompra::AdicionaPainelFollowUp(const QString& Data, const QString& Usuario,
                                           const QString& Descricao) {
    PreparaFollowUp();
    Diario_->AdicionaPainelFollowUp(Data, Usuario, Descricao);
}

void TfOrdemCompra::GravaFollowUpsPendentes(int CodOC) {
    PreparaFollowUp();
    Diario_->GravaFollowUpsPendentes(CodOC, EmpresaDoUsuario());
}

void TfOrdemCompra::CarregaInspecao() {
    PreparaFollowUp();
    LoadingScope carga(*this);
    // Without an order object, the number shown is used instead. QString::toInt gives 0 when
    // NumeroOC is not numeric.
    PaginaInspecao_->Carrega(OrdemCompra ? OrdemCompra->CodOC : NumeroOC.toInt(),
                             EmpresaDoUsuario());
}

void TfOrdemCompra::LimpaInspecao() {
    PreparaFollowUp();
    LoadingScope carga(*this);
    // The whole page: a new order must not take the last order's answers.
    PaginaInspecao_->Mostra(TInspecaoOC{});
    // Follow-ups typed but not yet stored are dropped together with the inspection answers.
    Diario_->DescartaFollowUpsPendentes();
}

void TfOrdemCompra::SalvaInspecao(int Operacao) {
    PreparaFollowUp();
    // The page is read once, before any transaction, and the lambda below captures that copy by
    // reference.
    const TInspecaoOC inspecao = PaginaInspecao_->Le();
    const auto grava = [&] {
        GravaInspecaoOC(*CAD_INSPECAOOC, Operacao, EmpresaDoUsuario(), NumeroOC.toInt(), inspecao);
    };
    // Inside the save its failure is the save's, which rolls everything
    // back.
    if (dmDados->EmTransacao()) {
        // Any exception from this call goes straight to the caller's transaction; SalvaOrdemCompra
        // calls this with Operacao 0 inside its own.
        grava();
        return;
    }
    try {
        // Outside a save, the write gets its own transaction. A kovrel::Exception is reported here
        // and not rethrown, so the caller sees a normal return.
        NaTransacao(grava);
    } catch (const kovrel::Exception& e) {
        TrataErro(e, true, true, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
    }
}

void TfOrdemCompra::HabilitaImpressao() {
    // ImpressaoLiberada decides from the blocking setting (0 without a configuration) and the
    // authorizer text. The toolbar button and the menu item are set together so they never
    // disagree.
    const bool liberada = ImpressaoLiberada(
        ConfigSistema ? ConfigSistema->BloqueiaOCNaoAutorizada : 0, ui().eAutorizadoPor->text());
    ui().sbImprimir->setEnabled(liberada);
    miImprimir->setEnabled(liberada);
}

void TfOrdemCompra::sbImprimirClick() {
    PreparaFollowUp();
    ui().pcOrdemCompra->setFocus();
    // With no order number shown, a warning is given and nothing is printed.
    if (ui().pNumeroOC->text().isEmpty()) {
        Mensagem(QStringLiteral("fOrdemCompra"),
                 QStringLiteral("Não existe nenhuma Ordem de Compras para ser impressa."),
                 kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"), 35);
        return;
    }
    // The shortcut reaches here even while the command is disabled.
    if (!ui().sbImprimir->isEnabled())
        return;
    // The tab decides what is printed: the diary's panels on the follow-up tab, the order
    // everywhere else.
    if (ui().pcOrdemCompra->currentWidget() == ui().tsFollowUp)
        ImprimeFollowUp();
    else
        ImprimeOC();
}

void TfOrdemCompra::ImprimeFollowUp() {
    PreparaFollowUp();
    ::ImprimeFollowUp(*dmDados->Conexao(), OrdemCompra ? OrdemCompra->CodOC : 0,
                      Diario_->Paineis());
}

void TfOrdemCompra::ImprimeOC() {
    // Without an order object, nothing is printed.
    if (!OrdemCompra)
        return;
    Ui::TfOrdemCompra& u = ui();
    QString pagamento;
    // The payment text comes from the condition combo when the order has a condition code.
    // Otherwise it is the special-payment text for this company and user, and it stays empty with
    // no user. It is written into meCondPgto first because the print reads Pagamento back from
    // that control.
    if (OrdemCompra->CodCondPgto != 0)
        pagamento = u.cbCondPgto->text();
    else if (UsuarioLogado)
        pagamento = TextoPagamentoEspecial(*dmDados->Conexao(), EmpresaDoUsuario(),
                                           UsuarioLogado->CodUsuario);
    u.meCondPgto->editor()->setPlainText(pagamento);
    QStringList contatos;
    // Contacts are collected in list order; TextoContato also gets the selected row, which
    // QListWidget gives as -1 when no row is selected.
    for (int i = 0; i < u.lbContatos->count(); ++i)
        contatos << u.lbContatos->item(i)->text();

    TImpressaoOC impressao;
    impressao.Conexao = dmDados->Conexao();
    impressao.NumeroOC = u.pNumeroOC->text();
    impressao.AutorizadoPor = u.eAutorizadoPor->text();
    impressao.Itens = TabelaTemporariaOC;
    impressao.Ordem = OrdemCompra;
    impressao.ObsRtf = u.mObs->rtf();
    impressao.Pagamento = u.meCondPgto->plainText();
    impressao.Contato = TextoContato(contatos, u.lbContatos->currentRow());
    // The mail folder is empty when there is no system configuration.
    impressao.PastaEmail =
        ConfigSistema ? kovrel::host::readHostText(ConfigSistema->PastaEmail) : QString();
    impressao.Unidade = NomeUnidade(this);
    ::ImprimeOC(impressao);
}
