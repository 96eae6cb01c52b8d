// Saving the order shown by the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "purchasing/editor/header/totaisoc.h"
#include "purchasing/editor/listaordens.h"
#include "purchasing/editor/save/verificacoes.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/order/observacaooc.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dateedit.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui/richedit.h"
#include "ui_fOrdemCompra.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

using kovrel::ui::MsgDlgType;

namespace {

// Every message box in this file uses this title.
const QString kTitulo = QStringLiteral("FENKWin");

// This is 0 when no company is logged in.
int EmpresaSalva() {
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}
// This is 0 when no user is logged in.
int UsuarioSalva() {
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

// This rounds to two decimals. For example, 12.3456 becomes 1234.56, then round gives 1235, and
// the result is 12.35.
double DuasCasas(double Valor) {
    return std::round(Valor * 100) / 100;
}

// The stored lines of the order as the editor loaded them: the stock
// lines of items its stored supplier still delivers, and the service
// lines by the company's service code.
const char* const kLinhasArmazenadas =
    "select i.CODIE as CODIGO, i.CODFAMILIA, 'ITEM' as ORIGEM from ITENSOC i, OC o, FORNECEDORIE "
    "f where o.CODEMPRESA = i.CODEMPRESA and o.CODOC = i.CODOC and f.CODEMPRESA = i.CODEMPRESA "
    "and f.CODPESSOA = o.CODFORNECEDOR and f.CODFAMILIA = i.CODFAMILIA and f.CODIE = i.CODIE and "
    "i.CODEMPRESA = :xCodEmpresa and i.CODOC = :xCodOC "
    "union all "
    "select e.CODIGO, 0, 'SERV' from ITENSOCSERVICO s, ETAPASEMPRESA e where e.CODEMPRESA = "
    "s.CODEMPRESA and e.CODETAPA = s.CODETAPA and s.CODEMPRESA = :xCodEmpresa and s.CODOC = "
    ":xCodOC";

} // namespace

// These checks run before anything is written, and each failing one returns false with nothing
// stored. Only a passing run reaches SalvaOrdemCompra.
bool TfOrdemCompra::SalvamentoOrdemCompra() {
    Ui::TfOrdemCompra& u = *ui_;
    // The right to write is checked here too, not only where "&Salvar" is
    // enabled.
    if (!ExigeAlteracao())
        return false;
    // Pending leave handlers of the editing controls run first.
    if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
        foco->clearFocus();
    // Focus is parked on the Save button once the edited control has let go of it.
    u.sb_salvar->setFocus();
    // Totals are compared in cents, so 100.004 against 100.00 keeps the authorization while 100.01
    // loses it. This applies only to an authorized order with a positive original total.
    if (DuasCasas(TotalFaturar()) > DuasCasas(TotalFaturarOriginal) &&
        !u.eAutorizadoPor->text().isEmpty() && TotalFaturarOriginal > 0) {
        Mensagem(objectName(),
                 QStringLiteral("O Valor Total alterado é maior que o Valor Total original. A OC "
                                "perderá a autorização!"),
                 MsgDlgType::Warning, kTitulo, 9);
        // The authorization is removed and the baseline reset to the current total. The save stops
        // here, so a second save goes ahead unauthorized.
        RetiraAutorizado();
        TotalFaturarOriginal = TotalFaturar();
        return false;
    }
    // A date typed wrong is the user's to mend, before anything is written.
    for (kovrel::ui::TDateEdit* d : {u.deData, u.dePrazoFinanceiro, u.dePrazoDesejado,
                                     u.deEncaminhamento, u.deCotacao, u.deAutorizacao, u.deCompra})
        if (!d->checkDate()) {
            // The first tab is shown so the date control can take focus.
            u.pcOrdemCompra->setCurrentIndex(0);
            d->setFocus();
            return false;
        }
    // The order date is the only date that must be filled.
    if (u.deData->isEmpty()) {
        Mensagem(objectName(), QStringLiteral("Informe a data da ordem de compra!"),
                 MsgDlgType::Warning, kTitulo, 10);
        u.deData->setFocus();
        return false;
    }
    bool salvou = false;
    try {
        // SalvaOrdemCompra reports its own write failures. Exceptions caught below come from its
        // earlier steps or from TestaNavegador, and they give a generic message followed by the
        // exception text.
        salvou = SalvaOrdemCompra();
        // The number panel is hidden only while Modo is "I", and a successful save has already set
        // Modo to "A".
        u.pNumeroOC->setVisible(Modo != QLatin1String("I"));
        TestaNavegador();
    } catch (const kovrel::Exception& e) {
        Mensagem(objectName(), QStringLiteral("Erro ao tentar salvar os dados da ordem de compra!"),
                 MsgDlgType::Error, kTitulo, 11);
        Mensagem(objectName(), e.message(), MsgDlgType::Error, kTitulo, 0);
        return false;
    }
    return salvou;
}

// This needs OrdemCompra to be non-null, since it is dereferenced at once. The steps run in order:
// check, write in one transaction, reset the baselines, then refresh the order list.
bool TfOrdemCompra::SalvaOrdemCompra() {
    Ui::TfOrdemCompra& u = *ui_;
    TOrdemCompra& o = *OrdemCompra;
    const int empresa = EmpresaSalva();
    const int usuario = UsuarioSalva();

    // The special condition's instalments in progress.
    kovrel::db::Query& parcelas = *dmCadastroSQL->qCondPgtoEspecial;
    // The shared query is closed before its SQL is replaced. Its rows are the special-condition
    // instalments for this company, order number and user, and TemParcela only records whether any
    // exist.
    parcelas.close();
    parcelas.setSql(QStringLiteral("select Vencimento, Valor from Temp_CondEspOC where CodEmpresa "
                                   "= :xCodEmpresa and CodOC = :xCodOC and CodUsuario = "
                                   ":xCodUsuario"));
    parcelas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa);
    parcelas.paramByName(QStringLiteral("xCodOC")).setAsInteger(NumeroOC.toLongLong());
    parcelas.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(usuario);
    parcelas.open();

    kovrel::purchasing::DadosVerificacao d;
    d.CodFornecedor = o.CodFornecedor;
    d.Solicitante = u.cbSolicitante->keyValue().toInt();
    d.CodCCProjetos = o.CodCCProjetos;
    d.CodCCContas = o.CodCCContas;
    d.PrazoReal = u.dePrazoFinanceiro->text();
    d.NaoGerarFinanceiro = u.checkNaoGerarFinanceiro->isChecked();
    d.Normal = u.rbNormal->isChecked();
    d.Especial = u.rbEspecial->isChecked();
    d.CodCondPgto = u.cbCondPgto->keyValue().toInt();
    d.TemParcela = !parcelas.isEmpty();
    d.Moeda = u.cbMoeda->keyValue().toInt();
    kovrel::db::Table& linhas = *TabelaTemporariaOC;
    // Bound controls are detached while the cursor walks every line, and the table is put back on
    // its first row before they reattach.
    linhas.disableControls();
    for (linhas.first(); !linhas.eof(); linhas.next())
        d.Linhas.append({linhas.fieldValue(QStringLiteral("PRECOBRUTO")),
                         linhas.fieldValue(QStringLiteral("QTDADE")),
                         linhas.fieldValue(QStringLiteral("CODCCPROJETOS")),
                         linhas.fieldValue(QStringLiteral("PRECO"))});
    linhas.first();
    linhas.enableControls();
    d.Total = TotalOC(linhas);
    // This runs only if the checks ask for it. It fills neAux from the stored procedure,
    // recomputes the invoiced total, and compares the two displayed texts, so equality is at
    // display precision.
    d.CondicaoEspecialFecha = [&] {
        const auto total = kovrel::purchasing::procedimentoERP("C_CALCULATOTALCONDESPECIAL");
        total->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario);
        total->paramByName(QStringLiteral("XCODEMPRESA")).setAsString(QString::number(empresa));
        total->paramByName(QStringLiteral("XCODOC")).setAsString(NumeroOC);
        total->execProc();
        u.neAux->setValue(total->paramByName(QStringLiteral("XTOTALESPECIAL")).asFloat());
        CalculaTotalFaturado();
        return u.neAux->text() == u.neTotalFaturar->text();
    };
    // PrimeiraRecusa gives 0 when every check passes. Codes up to 16 switch to the first tab, and
    // RecusaValorExcessivo is shown with message number 0.
    if (const int recusa = kovrel::purchasing::PrimeiraRecusa(d); recusa != 0) {
        if (recusa <= 16)
            u.pcOrdemCompra->setCurrentIndex(0);
        Mensagem(objectName(), kovrel::purchasing::TextoRecusa(recusa), MsgDlgType::Warning,
                 kTitulo, recusa == kovrel::purchasing::RecusaValorExcessivo ? 0 : recusa);
        if (recusa == 12)
            u.btPesqFornec->setFocus();
        else if (recusa == 13)
            u.cbSolicitante->setFocus();
        else if (recusa == 16)
            u.dePrazoFinanceiro->setFocus();
        return false;
    }

    kovrel::purchasing::OrdemAGravar g;
    g.Pai = objectName();
    g.Modo = Modo;
    g.NumeroOC = NumeroOC;
    g.Ordem = &o;
    g.Cabecalho.CodUsuario = usuario;
    g.Cabecalho.CodEmpresa = empresa;
    g.Cabecalho.NaoGerarFinanceiro = d.NaoGerarFinanceiro;
    g.Cabecalho.Normal = d.Normal;
    g.Cabecalho.Copiando = Copiando;
    g.Especial = d.Especial;
    g.CodCondPgtoOriginal = CodCondPgtoOriginal;
    g.CodCotacao = CodCotacao;
    g.AnunciaProgramacaoAtendida =
        ConfigSistema ? kovrel::host::readHostText(ConfigSistema->AnunciaProgramacaoAtendida)
                      : QString();
    g.CasasDecimaisPreco = ConfigSistema ? ConfigSistema->CasasDecimaisPreco : 0;
    // The lines deleted in the editor go along so the write can remove them.
    for (const TItemRetiradoDaOC& r : ItensRetirados)
        g.Retiradas.append({r.Codigo, r.CodFamilia, r.CodEmpresa, r.Origem});
    g.Linhas = &linhas;
    kovrel::db::Query armazenadas(dmDados->Conexao());
    // Only mode "A" loads the stored lines. armazenadas lives until this method returns, so the
    // pointer in g stays valid through GravaOrdemCompra.
    if (Modo == QLatin1String("A")) {
        armazenadas.setSql(QString::fromLatin1(kLinhasArmazenadas));
        armazenadas.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa);
        armazenadas.paramByName(QStringLiteral("xCodOC")).setAsInteger(o.CodOC);
        armazenadas.open();
        g.LinhasArmazenadas = &armazenadas;
    }
    // Marked programmings are sent only in mode "G", and only when that callback is set.
    if (Modo == QLatin1String("G") && ProgramacoesMarcadas)
        g.Programacoes = ProgramacoesMarcadas();
    const bool travada = ConfigSistema && ConfigSistema->TravaQtdadeProgramada == 1;
    // This reads the current line's origin. It returns the origin only when the setting is 1 and
    // the origin is neither empty nor "0"; otherwise it gives "0". For example, origin "57" with
    // the setting off gives "0".
    g.OrigemProgCompras = [&linhas, travada] {
        const QString origem = linhas.fieldByName(QStringLiteral("ORIGEMPROGCOMPRAS"))->asString();
        return travada && !origem.isEmpty() && origem != QLatin1String("0") ? origem
                                                                            : QStringLiteral("0");
    };
    // Both lambdas read g.NumeroOC when they are called, so they see any number GravaOrdemCompra
    // has put there.
    g.GravaObservacao = [this, &g, empresa] {
        GravaObsOC(*tOC, *ui_->mObs, g.NumeroOC.toInt(), empresa);
    };
    g.CarregaTempDetalhes = [this, &g] {
        NumeroOC = g.NumeroOC;
        CarregaTempDetalhes();
    };

    // The number held before the write is restored if any step in the transaction throws.
    const QString numeroAntes = NumeroOC;
    try {
        dmDados->IniciaTransacao();
        kovrel::purchasing::GravaOrdemCompra(g);
        NumeroOC = g.NumeroOC;
        // The inspection and the follow-ups typed on a new order go with
        // the order: a failed save stores none of them.
        SalvaInspecao(0);
        GravaFollowUpsPendentes(NumeroOC.toInt());
        for (const auto& passo : GravaComAOrdem)
            passo();
        // EdicaoEmCurso is cleared before the commit, inside the try.
        EdicaoEmCurso = false;
        dmDados->ConfirmaTransacao();
    } catch (const kovrel::Exception& e) {
        // On failure, NumeroOC and the order's CodOC both go back to the number held before.
        NumeroOC = numeroAntes;
        o.CodOC = numeroAntes.toInt();
        // The second argument is true only when the exception is an Erro.
        TrataErro(e, dynamic_cast<const Erro*>(&e) != nullptr, true, FormularioAtivo(),
                  ControleAtivo(), QStringLiteral("uOrdemCompra"));
        return false;
    }

    // Stored: the edit ends.
    LiberaBloqueio();
    o.CodEmpresa = empresa;
    // These steps run after the commit, outside the transaction.
    for (const auto& passo : AposGravarOrdem)
        passo();
    // What is stored is now what the lines hold and what the next save
    // compares with; the totals follow them, and the one shown is the one
    // stored.
    kovrel::purchasing::AtualizaValoresAntigos(linhas, g.CasasDecimaisPreco);
    CalculaTotal();
    CalculaTotalFaturado();
    u.laTotalCompras->setValue(g.Cabecalho.Total);
    o.Total = g.Cabecalho.Total;
    CodCondPgtoOriginal = o.CodCondPgto;
    // This is the new baseline for the authorization check in SalvamentoOrdemCompra.
    TotalFaturarOriginal = TotalFaturar();
    // Every change flag is cleared, so the next edit starts a fresh save cycle.
    Alterado = ItensAlterados = CondEspAlterada = false;
    HabilitaComandos(true, true, !SomenteLeitura, true);
    HabilitaSalvar(false);
    u.pNumeroOC->setText(NumeroOC);

    // The order list, on the order.
    kovrel::db::Query& lista = *dmDados->OrdemCompra;
    if (Modo == QLatin1String("A")) {
        lista.setFilter({});
        lista.close();
        lista.open();
    } else {
        // The list window defaults to 7 days on each side when there is no configuration or the
        // limit is 0. For example, DiasLimInf 0 with DiasLimSup 10 spans from 7 days back to 10
        // days ahead.
        const int antes =
            ConfigSistema && ConfigSistema->DiasLimInf ? ConfigSistema->DiasLimInf : 7;
        const int depois =
            ConfigSistema && ConfigSistema->DiasLimSup ? ConfigSistema->DiasLimSup : 7;
        const QDate hoje = QDate::currentDate();
        AbreListaOrdensCompra(hoje.addDays(-antes), hoje.addDays(depois));
        QApplication::processEvents();
    }
    // The list cursor is moved to the order just stored.
    lista.locate(QStringLiteral("CODOC"), NumeroOC.toInt());

    Mensagem(objectName(),
             QStringLiteral("Operação realizada com sucesso! Ordem de compra confirmada."),
             MsgDlgType::Information, kTitulo, 24);
    AtribuiReadOnly(true);
    // From now on the order counts as existing, so the next save takes the mode "A" path with its
    // stored-line query.
    Modo = QStringLiteral("A");
    return true;
}
