// Header fields, totals and authorisation of the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "costcentres/apportionment/uGerenteRateioCC.h"
#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "datamodules/dmCadastroSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "purchasing/condition/uCadastroCondicaoEspecialOrdemCompra.h"
#include "purchasing/editor/header/autorizacaooc.h"
#include "purchasing/editor/header/contatosoc.h"
#include "purchasing/editor/header/moedaoc.h"
#include "purchasing/editor/header/obsrtf.h"
#include "purchasing/editor/header/pesquisapessoaoc.h"
#include "purchasing/editor/header/totaisoc.h"
#include "purchasing/editor/lines/acoeslinhas.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/order/uOrdemCompra.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "text/format.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui/richedit.h"
#include "ui/slotguard.h"
#include "ui_fOrdemCompra.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>

using kovrel::ui::MsgDlgType;

namespace {

// Handles the header of the purchase-order editor. The form's widgets copy their values into the
// in-memory OrdemCompra (when one exists) and mark the editor as changed. For the changes that
// RetiraAutorizacaoPor names under the system configuration, the authorisation is cleared.
// Supplier, carrier, cost centres and payment condition come from pickers or stored procedures. A
// new supplier can delete the lines of the temporary line table that it does not supply, after
// which both totals are recomputed. LigaCabecalho connects the signals and installs the focus-out
// filter, and CCContaVerificado_ and CCProjetoVerificado_ keep a cost-centre edit from being
// checked twice for the same text.
const QString kTitulo = QStringLiteral("FENKWin");

// Code of the logged-in company, or 0 when none is logged in; it is the company passed to the
// procedures, pickers and apportionment calls below.
int EmpresaCab() {
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

// Code of the logged-in user, or 0 when none; btAutorizarClick records it as the authoriser.
int UsuarioCab() {
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

// The system configuration, or a default-constructed one kept in a function-local static when
// ConfigSistema is null, so callers read its flags without a null check.
const TConfigSistema& Config() {
    static const TConfigSistema nenhuma{};
    return ConfigSistema ? *ConfigSistema : nenhuma;
}

// Today's date as text, for the host-side date fields of the order such as DataEncaminhamento and
// DataAutorizacao.
QString Hoje() {
    return kovrel::text::dateToStr(QDate::currentDate());
}

// The date of a date edit; a null date when it holds none or no valid one.
QDate DataDe(const kovrel::ui::TDateEdit& Edit) {
    // date() reports a text that is not a date by throwing EConvertError; turning that into a null
    // date lets callers test isValid() alone.
    try {
        return Edit.date();
    } catch (const kovrel::EConvertError&) {
        return {};
    }
}

// The code beside the contact chosen in a list: the selected row, the
// first when none is selected, -1 when the list is empty.
int ContatoEscolhido(const QListWidget& Visivel, const QListWidget& Codigos) {
    if (Codigos.count() == 0)
        return -1;
    const int linha = Visivel.currentRow();
    // ListaContatos fills both lists in step, so row i of the visible list matches row i of the
    // codes. For example, with three codes and no selection (row -1), the first code is returned.
    return Codigos.item(linha < 0 || linha >= Codigos.count() ? 0 : linha)->text().toInt();
}

// Clears the editor's authorisation only when the configuration says that this kind of header
// change withdraws it.
void RetiraPor(TfOrdemCompra& Editor, MudancaCabecalhoOC Mudanca) {
    if (RetiraAutorizacaoPor(Mudanca, Config()))
        Editor.RetiraAutorizado();
}

// The person's contacts into the visible list and its hidden twin with
// the codes; the row of CodContato (unless -1) is selected. Only active
// contacts for a new order.
void ListaContatos(int CodPessoa, bool NovaOrdem, QListWidget& Visivel, QListWidget& Codigos,
                   int CodContato) {
    // Blocks the visible list's signals until the function returns, including the selection made
    // below, so rebuilding the list never runs the contact-click handlers.
    const QSignalBlocker bloqueio(Visivel);
    Visivel.clear();
    Codigos.clear();
    for (const ContatoOC& c : ContatosPessoa(CodPessoa, NovaOrdem)) {
        Visivel.addItem(c.Texto);
        Codigos.addItem(QString::number(c.Codigo));
    }
    if (CodContato == -1)
        return;
    // If a code appears twice the later row wins, since each match moves the selection again.
    for (int i = 0; i < Codigos.count(); ++i)
        if (Codigos.item(i)->text().toInt() == CodContato)
            Visivel.setCurrentRow(i);
}

// The code typed into a cost-centre edit, checked with V_ACHA_CCCONTA or
// V_ACHA_CCPROJETO: the centre's code, or 0 with its message when it is
// not registered or not selectable.
int VerificaCentroCustos(const QString& Pai, QLineEdit& Edit, bool Projetos) {
    // The flag picks which procedure looks the code up; apart from the output code's name, both
    // are read the same way.
    const auto sp =
        kovrel::purchasing::procedimentoERP(Projetos ? "V_ACHA_CCPROJETO" : "V_ACHA_CCCONTA");
    sp->paramByName(QStringLiteral("xCodUsado")).setAsString(Edit.text());
    sp->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaCab());
    sp->execProc();
    // Each warning carries a message number that differs between projects and accounts.
    const auto aviso = [&Pai](int numero, const QString& texto) {
        Mensagem(Pai, texto, MsgDlgType::Warning, kTitulo, numero);
    };
    const int codigo = int(sp->paramByName(Projetos ? QStringLiteral("xCodCCProjetos")
                                                    : QStringLiteral("xCodCCContas"))
                               .asInteger());
    const auto voltaAoEdit = [&Edit] {
        Edit.setFocus();
        Edit.selectAll();
    };
    // A code output of -1 means the typed text matched no centre; the edit gets the focus back
    // with its text selected and 0 is returned.
    if (codigo == -1) {
        aviso(Projetos ? 0 : 43, QStringLiteral("Este centro de custos não está cadastrado!"));
        voltaAoEdit();
        return 0;
    }
    // A result of 1 only warns: the first registered centre is still used, and its code is
    // returned unless the next check rejects it.
    if (sp->paramByName(QStringLiteral("xResultado")).asInteger() == 1)
        aviso(Projetos ? 47 : 44,
              QStringLiteral("Existe mais de um centro de custo com este código/descrição.<enter>O "
                             "centro de custo selecionado foi o primeiro cadastrado."));
    // An xSelecionavel of -1 rejects the centre. For projects the text stays selected for
    // correction, for accounts it is erased, and either way 0 is returned.
    if (sp->paramByName(QStringLiteral("xSelecionavel")).asInteger() == -1) {
        aviso(Projetos ? 48 : 45,
              QStringLiteral("Não é possível selecionar uma conta sintética ou conta raiz."));
        if (Projetos)
            voltaAoEdit();
        else
            Edit.clear();
        return 0;
    }
    return codigo;
}

} // namespace

// ---- Change tracking ----

void TfOrdemCompra::Modificado() {
    // Ignores changes while Carregando() holds or the form is read-only, so filling the controls
    // never marks the order as altered.
    if (Carregando() || SomenteLeitura)
        return;
    Alterado = true;
    HabilitaSalvar(true);
}

// Unlike Modificado, marks the order altered even while Carregando() holds; only the read-only
// state stops it.
void TfOrdemCompra::Altera() {
    if (SomenteLeitura)
        return;
    Alterado = true;
    HabilitaSalvar(true);
}

// Copies the control's value, as text, into the order field numbered by the control's Tag
// property, then runs Modificado. Lookups give their key value, date edits and line edits give
// their text, and any other control gives an empty text.
void TfOrdemCompra::AtualizaValorObjetoCompra(QWidget* Controle) {
    if (OrdemCompra) {
        QString texto;
        if (auto* lookup = qobject_cast<kovrel::ui::LookupCombo*>(Controle))
            texto = lookup->keyValue().toString();
        else if (auto* data = qobject_cast<kovrel::ui::TDateEdit*>(Controle))
            texto = data->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(Controle))
            texto = edit->text();
        AtribuiValor(*OrdemCompra, Controle->property("Tag").toInt(), texto);
    }
    Modificado();
}

// Whether a deadline counts as past: the shared rule judges it against today with the
// configuration.
bool TfOrdemCompra::PrazoVencido(const QDate& Data) const {
    return ::PrazoVencido(Data, QDate::currentDate(), Config());
}

// Writes the chosen requester or buyer key into the matching order field. The authorisation is
// withdrawn directly, not through RetiraPor, so the configuration is not consulted.
void TfOrdemCompra::UsuarioEscolhido(bool Solicitante) {
    if (SomenteLeitura)
        return;
    Altera();
    if (OrdemCompra)
        (Solicitante ? OrdemCompra->CodUsuarioSolicitante : OrdemCompra->CodUsuarioComprador) =
            (Solicitante ? ui().cbSolicitante : ui().cbComprador)->keyValue().toInt();
    RetiraAutorizado();
}

// Changes to a read-only date edit are ignored.
void TfOrdemCompra::deDataChange() {
    if (ui().deData->isReadOnly())
        return;
    Modificado();
    RetiraPor(*this, MudancaCabecalhoOC::DataPedido);
    AtualizaValorObjetoCompra(ui().deData);
}

// Text that is not yet a valid date is ignored and nothing is stored. A date PrazoVencido rejects
// is warned about and replaced by today before being stored; for example, yesterday's date becomes
// today.
void TfOrdemCompra::dePrazoFinanceiroChange() {
    kovrel::ui::TDateEdit& edit = *ui().dePrazoFinanceiro;
    const QDate data = DataDe(edit);
    if (!data.isValid())
        return;
    if (PrazoVencido(data)) {
        Mensagem(objectName(), QStringLiteral("Prazo Real inferior a data atual."),
                 MsgDlgType::Warning, QStringLiteral("Aviso"), 39);
        edit.setDate(QDate::currentDate());
    }
    if (!edit.isReadOnly())
        AtualizaValorObjetoCompra(&edit);
}

// Unlike the real deadline, the value is stored even when the date is invalid; only the warning
// and the reset to today depend on validity.
void TfOrdemCompra::dePrazoDesejadoChange() {
    kovrel::ui::TDateEdit& edit = *ui().dePrazoDesejado;
    const QDate data = DataDe(edit);
    if (data.isValid() && PrazoVencido(data)) {
        Mensagem(objectName(), QStringLiteral("Prazo Desejado inferior a data atual."),
                 MsgDlgType::Warning, QStringLiteral("Aviso"), 40);
        edit.setDate(QDate::currentDate());
    }
    if (!edit.isReadOnly())
        AtualizaValorObjetoCompra(&edit);
}

void TfOrdemCompra::dePrazoFinanceiroExit() {
    // A read-only edit is only looked at: leaving it rewrites nothing.
    const QDate data = DataDe(*ui().dePrazoFinanceiro);
    if (ui().dePrazoFinanceiro->isReadOnly() || !data.isValid())
        return;
    if (Modo == u"I" || Modo == u"G")
        ui().edtPrazoInicial->setDate(data);
    kovrel::db::Table& t = *TabelaTemporariaOC;
    if (!t.active() || t.isEmpty())
        return;
    // The table leaves its editing state and its bound controls are disabled for the loop. The
    // Reativa guard returns to the starting line and re-enables the controls even if an edit or
    // post throws.
    t.checkBrowseMode();
    t.disableControls();
    const kovrel::db::Bookmark volta = t.bookmark();
    struct Reativa {
        kovrel::db::Table& t;
        kovrel::db::Bookmark volta;
        ~Reativa() {
            t.gotoBookmark(volta);
            t.enableControls();
        }
    } reativa{t, volta};
    // Every line of the temporary table gets the entered date, without a time, as its delivery
    // deadline.
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setFieldValue(QStringLiteral("PRAZOENTREGA"), QDateTime(data, QTime()));
        t.post();
    }
}

void TfOrdemCompra::edEncaminhadoChange() {
    // Any text change stamps today as the forwarding date, both in the order and in the date edit.
    if (OrdemCompra)
        kovrel::host::assignHostText(OrdemCompra->DataEncaminhamento, Hoje());
    ui().deEncaminhamento->setDate(QDate::currentDate());
    Modificado();
}

void TfOrdemCompra::mObsChange() {
    // Observation edits count as changes even while Carregando() holds, and they may withdraw the
    // authorisation.
    Altera();
    RetiraPor(*this, MudancaCabecalhoOC::Observacao);
}

// Status changes bypass Modificado: they set Alterado and enable the save button directly, and
// they do not touch the authorisation.
void TfOrdemCompra::DBLCBStatusOCClick() {
    if (SomenteLeitura)
        return;
    Alterado = true;
    ui().sb_salvar->setEnabled(true);
    if (OrdemCompra)
        OrdemCompra->CodStatus = ui().DBLCBStatusOC->keyValue().toInt();
}

void TfOrdemCompra::edCentroCustosChange() {
    // Runs for each text change of either cost-centre edit, so a centre filled in by a picker or
    // by the supplier's defaults also counts.
    RetiraPor(*this, MudancaCabecalhoOC::CentroCustos);
    Modificado();
}

// ---- Supplier and carrier ----

void TfOrdemCompra::btPesqFornecClick() {
    Ui::TfOrdemCompra& u = ui();
    kovrel::db::Table& t = *TabelaTemporariaOC;
    // With lines present the user must agree first, because a new supplier deletes the lines it
    // does not supply. A cancelled search changes nothing; choosing none clears the supplier (Tag
    // 0, empty text).
    const bool comLinhas = t.active() && !t.isEmpty();
    if (comLinhas &&
        Confirma(objectName(), kTitulo,
                 QStringLiteral("Ao selecionar outro fornecedor, todos os itens que não estiverem "
                                "relacionados ao novo fornecedor serão excluídos. Deseja "
                                "continuar?"),
                 53) != kovrel::ui::mrYes)
        return;
    const PessoaEscolhidaOC escolha = PesquisaFornecedorOC(EmpresaCab());
    if (escolha.Cancelada)
        return;
    // The previous code and text are kept because setText raises textChanged only when the text
    // differs. For example, if supplier 12 is replaced by supplier 40 with the same trade name,
    // edFornecChange has to be called by hand.
    const int anterior = u.edFornec->property("Tag").toInt();
    const QString textoAnterior = u.edFornec->text();
    u.edFornec->setProperty("Tag", escolha.Nenhum ? 0 : escolha.CodPessoa);
    u.edFornec->setText(escolha.Nenhum ? QString() : escolha.Fantasia);
    // Another supplier of the same trade name is still another supplier.
    if (u.edFornec->text() == textoAnterior && u.edFornec->property("Tag").toInt() != anterior &&
        !Carregando())
        edFornecChange();
    // Lines are checked only after the new supplier is set, because RetiraItensNaoFornecidos reads
    // it from the edit's Tag.
    if (comLinhas)
        RetiraItensNaoFornecidos();
}

// Asks C_VERIFICAFORNECEDOR, line by line, whether the supplier in the edit's Tag supplies the
// line's code, family and origin, and deletes the lines it does not supply. The loop calls next
// only for kept lines and relies on deleteRecord to move past a deleted one.
void TfOrdemCompra::RetiraItensNaoFornecidos() {
    kovrel::db::Table& t = *TabelaTemporariaOC;
    const int fornecedor = ui().edFornec->property("Tag").toInt();
    t.checkBrowseMode();
    t.disableControls();
    // The guard re-enables the bound controls however the loop ends. Unlike the deadline loop it
    // does not restore the position; the table is put on its first line afterwards.
    struct Reativa {
        kovrel::db::Table& t;
        ~Reativa() { t.enableControls(); }
    } reativa{t};
    const auto texto = [&t](const char* campo) {
        return t.fieldByName(QString::fromLatin1(campo))->asString().trimmed();
    };
    t.first();
    while (!t.eof()) {
        const auto verifica = kovrel::purchasing::procedimentoERP("C_VERIFICAFORNECEDOR");
        verifica->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaCab());
        verifica->paramByName(QStringLiteral("XCODIGO")).setAsString(texto("CODIGO"));
        verifica->paramByName(QStringLiteral("XCODFAMILIA"))
            .setAsInteger(t.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
        verifica->paramByName(QStringLiteral("XCODFORNECEDOR")).setAsInteger(fornecedor);
        verifica->paramByName(QStringLiteral("XORIGEM")).setAsString(texto("ORIGEM"));
        verifica->execProc();
        // Only the text TRUE keeps the line; any other answer deletes it.
        if (verifica->paramByName(QStringLiteral("XEHFORNECEDOR")).asString() == u"TRUE") {
            t.next();
            continue;
        }
        // The line's delivery details go, and in an existing order the line
        // is remembered as removed so that the save frees what it attended.
        LimpaDetalhesDaLinha(t, NumeroOC);
        if (Modo == u"A")
            ItensRetirados.append({texto("CODIGO"),
                                   int(t.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
                                   EmpresaCab(), texto("ORIGEM")});
        t.deleteRecord();
    }
    t.first();
    // The totals follow the lines that went.
    CalculaTotal();
    CalculaTotalFaturado();
}

// In an editable form the supplier code goes into the order and the authorisation may be
// withdrawn. The contact list is refreshed in every case, and when CarregaPadroesFornecedor is 1
// in the configuration the supplier's defaults are loaded.
void TfOrdemCompra::edFornecChange() {
    Ui::TfOrdemCompra& u = ui();
    if (!SomenteLeitura) {
        Altera();
        if (OrdemCompra)
            OrdemCompra->CodFornecedor = u.edFornec->property("Tag").toInt();
        RetiraPor(*this, MudancaCabecalhoOC::Fornecedor);
    }
    ListaContatosFornecedores();
    if (Config().CarregaPadroesFornecedor == 1)
        CarregaPadroesFornecedor();
}

// True when any field the supplier's defaults would fill already has a value: a cost-centre or
// carrier text, a normal condition with a nonzero key, or a special condition whose instalment
// query is open and has rows.
bool TfOrdemCompra::CamposPadraoDefinidos() const {
    const Ui::TfOrdemCompra& u = ui();
    const bool normal = u.rbNormal->isChecked() && u.cbCondPgto->keyValue().isValid() &&
                        u.cbCondPgto->keyValue().toInt() != 0;
    bool especial = false;
    if (u.rbEspecial->isChecked()) {
        kovrel::db::Query& parcelas = *dmCadastroSQL->qCondPgtoEspecial;
        especial = parcelas.active() && !parcelas.isEmpty();
    }
    return !u.edCCConta->text().isEmpty() || !u.edCCProjeto->text().isEmpty() ||
           !u.edTransp->text().isEmpty() || normal || especial;
}

// Reads the supplier's default account and project centres, payment condition and carrier from
// CAD_ACHAFORNECEDORCODIGO and writes them into the order and the controls. Nothing is done
// without an order, or when values are already set and the user declines to overwrite them.
void TfOrdemCompra::CarregaPadroesFornecedor() {
    Ui::TfOrdemCompra& u = ui();
    if (!OrdemCompra)
        return;
    if (CamposPadraoDefinidos() &&
        Confirma(objectName(), kTitulo,
                 QStringLiteral("Os campos CCContas,CCProjetos,Transportadora,Condições de "
                                "pagamento<enter>que deveriam ser carregados automaticamente do "
                                "cadastro de fornecedor,<enter>já foram definidos nesta Ordem de "
                                "Compra.<enter>Deseja sobrepor os valores dos campos já definidos "
                                "nesta ordem?"),
                 54) != kovrel::ui::mrYes)
        return;
    const int fornecedor = u.edFornec->property("Tag").toInt();
    const auto sp = kovrel::purchasing::procedimentoERP("CAD_ACHAFORNECEDORCODIGO");
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaCab());
    sp->paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(fornecedor);
    sp->execProc();
    const auto inteiro = [&sp](const char* nome) {
        return int(sp->paramByName(QString::fromLatin1(nome)).asInteger());
    };
    TOrdemCompra& o = *OrdemCompra;
    o.CodCCProjetos = inteiro("XCODCCPROJETOS");
    o.CodCCContas = inteiro("XCODCCCONTAS");
    u.edCCConta->setText(sp->paramByName(QStringLiteral("XCODUSADOCCCONTAS")).asString());
    u.edCCProjeto->setText(sp->paramByName(QStringLiteral("XCODUSADOCCPROJETOS")).asString());
    // The fetched texts are marked as verified, so leaving the edits does not check them again
    // with VerificaCentroCustos.
    CCContaVerificado_ = u.edCCConta->text();
    CCProjetoVerificado_ = u.edCCProjeto->text();
    u.btSelecionaCCConta->setProperty("Tag", o.CodCCContas);
    u.btSelecionaCCProjeto->setProperty("Tag", o.CodCCProjetos);
    // A single apportionment of 100 is recorded for the project centre, this order and the
    // supplier.
    GravaRateioUnico(EmpresaCab(), o.CodOC, 0, fornecedor, o.CodCCProjetos, QStringLiteral("OC"),
                     100);
    o.CodCondPgto = inteiro("XCODCONDPGTO");
    // The default condition also replaces CodCondPgtoOriginal. The normal condition is switched
    // on, and AplicaCondicao copies the combo's key back into the order.
    CodCondPgtoOriginal = o.CodCondPgto;
    u.cbCondPgto->setKeyValue(o.CodCondPgto);
    u.rbNormal->setChecked(true);
    AplicaCondicao(true);
    const int transportadora = inteiro("XCODTRANSPORTADORA");
    o.CodTransportadora = transportadora;
    u.edTransp->setProperty("Tag", transportadora);
    // Carrier 0 clears the name and the edit. For a nonzero code the name is copied only when
    // AchaPessoaCodigo finds the person; otherwise the Tag holds the new code while the text is
    // left as it was.
    if (transportadora == 0) {
        kovrel::host::assignHostText(o.NomeTransportadora, QString());
        u.edTransp->clear();
    } else if (AchaPessoaCodigo(transportadora)) {
        u.edTransp->setText(spAchaPessoa->paramByName(QStringLiteral("XFANTASIA")).asString());
        kovrel::host::assignHostText(o.NomeTransportadora, u.edTransp->text());
    }
}

void TfOrdemCompra::btPesqTranspClick() {
    // A cancelled search leaves the carrier as it was; choosing none clears it. The order itself
    // is updated by edTranspChange when the text changes.
    const PessoaEscolhidaOC escolha = PesquisaTransportadoraOC(EmpresaCab());
    if (escolha.Cancelada)
        return;
    ui().edTransp->setProperty("Tag", escolha.Nenhum ? 0 : escolha.CodPessoa);
    ui().edTransp->setText(escolha.Nenhum ? QString() : escolha.Fantasia);
}

void TfOrdemCompra::edTranspChange() {
    // After storing the carrier, the contact list is rebuilt and the selected contact is read back
    // into the order through lbContatosTransportadoraClick.
    Ui::TfOrdemCompra& u = ui();
    if (!SomenteLeitura) {
        Altera();
        if (OrdemCompra) {
            OrdemCompra->CodTransportadora = u.edTransp->property("Tag").toInt();
            kovrel::host::assignHostText(OrdemCompra->NomeTransportadora, u.edTransp->text());
        }
        RetiraPor(*this, MudancaCabecalhoOC::Transportadora);
    }
    ListaContatosTransportadoras();
    lbContatosTransportadoraClick();
}

void TfOrdemCompra::ListaContatosFornecedores() {
    // For a new order (mode I) only active contacts are listed. The order's stored contact is
    // preselected, or none when there is no order.
    ListaContatos(ui().edFornec->property("Tag").toInt(), Modo == u"I", *ui().lbContatos,
                  *ui().lbCodContatoFornec, OrdemCompra ? OrdemCompra->CodContatoFornec : -1);
}

void TfOrdemCompra::ListaContatosTransportadoras() {
    ListaContatos(ui().edTransp->property("Tag").toInt(), Modo == u"I",
                  *ui().lbContatosTransportadora, *ui().lbCodContatoTransp,
                  OrdemCompra ? OrdemCompra->CodContatoTransp : -1);
}

bool TfOrdemCompra::ContatoAlteravel() const {
    // Contact choices count as changes only when sbAlterar is disabled, Carregando() is false and
    // the form is editable.
    return !ui().sbAlterar->isEnabled() && !Carregando() && !SomenteLeitura;
}

void TfOrdemCompra::lbContatosClick() {
    if (!ContatoAlteravel())
        return;
    Altera();
    if (OrdemCompra)
        OrdemCompra->CodContatoFornec =
            ContatoEscolhido(*ui().lbContatos, *ui().lbCodContatoFornec);
}

void TfOrdemCompra::lbContatosTransportadoraClick() {
    // Unlike the supplier's list, the carrier's chosen contact is stored in every state; only the
    // changed flag depends on ContatoAlteravel.
    if (OrdemCompra)
        OrdemCompra->CodContatoTransp =
            ContatoEscolhido(*ui().lbContatosTransportadora, *ui().lbCodContatoTransp);
    if (ContatoAlteravel())
        Altera();
}

// ---- Payment condition ----

void TfOrdemCompra::AplicaCondicao(bool Normal) {
    // A normal condition comes from the combo. A special one is edited through btPesqCondEsp, and
    // the order then stores condition code 0.
    Ui::TfOrdemCompra& u = ui();
    u.cbCondPgto->setEnabled(Normal);
    u.btPesqCondEsp->setEnabled(!Normal);
    if (!OrdemCompra)
        return;
    OrdemCompra->CodCondPgto = Normal ? u.cbCondPgto->keyValue().toInt() : 0;
}

void TfOrdemCompra::rbCondicaoClick(bool Normal) {
    Altera();
    // Choosing the special condition clears the combo's key first, so the normal condition's code
    // is not kept in the combo.
    if (!Normal)
        ui().cbCondPgto->setKeyValue(0);
    AplicaCondicao(Normal);
}

void TfOrdemCompra::cbCondPgtoClick() {
    RetiraPor(*this, MudancaCabecalhoOC::CondicaoPagamento);
    Modificado();
    if (OrdemCompra)
        OrdemCompra->CodCondPgto = ui().cbCondPgto->keyValue().toInt();
}

void TfOrdemCompra::checkNaoGerarFinanceiroClick() {
    Ui::TfOrdemCompra& u = ui();
    // Withdrawing the authorisation here also runs Modificado; Altera follows in every case.
    if (RetiraAutorizacaoPor(MudancaCabecalhoOC::NaoGerarFinanceiro, Config())) {
        RetiraAutorizado();
        Modificado();
    }
    Altera();
    const bool semFinanceiro = u.checkNaoGerarFinanceiro->isChecked();
    if (semFinanceiro) {
        u.cbCondPgto->setKeyValue(0);
        // An auto-exclusive radio button that is checked cannot be unchecked on its own, so
        // exclusivity is switched off while both buttons are cleared.
        u.rbNormal->setAutoExclusive(false);
        u.rbNormal->setChecked(false);
        u.rbEspecial->setChecked(false);
        u.rbNormal->setAutoExclusive(true);
        u.cbCondPgto->setEnabled(false);
        u.btPesqCondEsp->setEnabled(false);
        if (OrdemCompra)
            OrdemCompra->CodCondPgto = 0;
    } else {
        // Unchecking returns to a normal condition, with the combo enabled and the
        // special-condition button off.
        u.rbNormal->setChecked(true);
        u.cbCondPgto->setEnabled(true);
        u.btPesqCondEsp->setEnabled(false);
    }
    u.rbNormal->setEnabled(!semFinanceiro);
    u.rbEspecial->setEnabled(!semFinanceiro);
}

void TfOrdemCompra::btPesqCondEspClick() {
    if (!ui().rbEspecial->isChecked())
        return;
    // Opens the special-condition register for this order; the fourth argument is true when the
    // form is read-only or sbAlterar is enabled. CondEspAlterada, read after the call, decides
    // whether the authorisation may be withdrawn.
    CadastraCondEspOrdem(UsuarioCab(), QString::number(EmpresaCab()), NumeroOC,
                         SomenteLeitura || ui().sbAlterar->isEnabled(), CondEspAlterada);
    if (CondEspAlterada && !Carregando())
        RetiraPor(*this, MudancaCabecalhoOC::ParcelasEspeciais);
    Modificado();
}

// ---- Currency ----

bool TfOrdemCompra::UltimaCotacaoMoeda() {
    // Whether the currency chosen in the combo has a latest rate.
    return ::UltimaCotacaoMoeda(ui().cbMoeda->keyValue().toInt());
}

void TfOrdemCompra::ConverteMoedaItens(int MoedaAnterior) {
    ::ConverteMoedaItens(*TabelaTemporariaOC, MoedaAnterior, OrdemCompra->CodMoeda,
                         Config().CasasDecimaisPreco);
    CalculaTotal();
    CalculaTotalFaturado();
}

void TfOrdemCompra::cbMoedaClick() {
    if (!OrdemCompra)
        return;
    Altera();
    const int anterior = OrdemCompra->CodMoeda;
    // A currency without a rate is refused and the combo returns to the order's currency. The
    // conversion still runs, in that case from and to the same currency.
    if (UltimaCotacaoMoeda()) {
        OrdemCompra->CodMoeda = ui().cbMoeda->keyValue().toInt();
    } else {
        Mensagem(objectName(), QStringLiteral("A moeda selecionada não possui cotação!"),
                 MsgDlgType::Warning, kTitulo, 42);
        ui().cbMoeda->setKeyValue(OrdemCompra->CodMoeda);
    }
    ConverteMoedaItens(anterior);
}

// ---- Cost centres ----

void TfOrdemCompra::btSelecionaCCContaClick() {
    Ui::TfOrdemCompra& u = ui();
    TfSelecionaCentroCustos& seletor = fSelecionaCentroCustos();
    // Opens the account-centre picker; choosing none, or the code *, clears the edit and stores 0.
    // The edit's new text is marked as verified, so leaving it does not check it again.
    seletor.RecebeCentroCustos(QStringLiteral("CONTAS"), 0);
    seletor.showModal();
    int codigo = 0;
    if (seletor.Nenhum() || seletor.RetornaCodigo() == u"*") {
        u.edCCConta->clear();
    } else {
        codigo = seletor.RetornaCodigo().toInt();
        u.edCCConta->setText(seletor.RetornaCodigoUsado());
    }
    CCContaVerificado_ = u.edCCConta->text();
    u.btSelecionaCCConta->setProperty("Tag", codigo);
    if (OrdemCompra)
        OrdemCompra->CodCCContas = codigo;
}

void TfOrdemCompra::btSelecionaCCProjetoClick() {
    Ui::TfOrdemCompra& u = ui();
    TfSelecionaCentroCustos& seletor = fSelecionaCentroCustos();
    seletor.RecebeCentroCustos(QStringLiteral("PROJETOS"), 1);
    const bool nova = Modo == u"I";
    // The project picker also receives the document: the order code and supplier (0 for a new
    // order or without an order), and the displayed total.
    seletor.RecebeDocumento(nova || !OrdemCompra ? 0 : OrdemCompra->CodOC, 0,
                            nova || !OrdemCompra ? 0 : OrdemCompra->CodFornecedor,
                            QStringLiteral("OC"), u.laTotalCompras->value());
    seletor.showModal();
    int codigo = 0;
    if (seletor.Nenhum() || seletor.RetornaCodigo() == u"*") {
        u.edCCProjeto->clear();
    } else {
        codigo = seletor.RetornaCodigo().toInt();
        u.edCCProjeto->setText(seletor.RetornaCodigoUsado());
    }
    CCProjetoVerificado_ = u.edCCProjeto->text();
    u.btSelecionaCCProjeto->setProperty("Tag", codigo);
    if (OrdemCompra)
        OrdemCompra->CodCCProjetos = codigo;
}

void TfOrdemCompra::edCCContaExit() {
    QLineEdit& edit = *ui().edCCConta;
    // The text is marked as verified before the check, because a message box taking the focus
    // raises focus-out again. It is marked again afterwards, because VerificaCentroCustos may
    // clear the edit. An empty edit stores 0 without any lookup.
    CCContaVerificado_ = edit.text();
    const int codigo = edit.text().isEmpty() ? 0 : VerificaCentroCustos(objectName(), edit, false);
    CCContaVerificado_ = edit.text();
    if (OrdemCompra)
        OrdemCompra->CodCCContas = codigo;
}

void TfOrdemCompra::edCCProjetoExit() {
    QLineEdit& edit = *ui().edCCProjeto;
    CCProjetoVerificado_ = edit.text();
    // An empty project centre clears the temporary apportionment and stores 0. A valid code gets a
    // single apportionment of 100, as in CarregaPadroesFornecedor.
    if (edit.text().isEmpty()) {
        LimpaRateioTemporario(EmpresaCab());
        if (OrdemCompra)
            OrdemCompra->CodCCProjetos = 0;
        return;
    }
    const int codigo = VerificaCentroCustos(objectName(), edit, true);
    CCProjetoVerificado_ = edit.text();
    if (!OrdemCompra)
        return;
    OrdemCompra->CodCCProjetos = codigo;
    if (codigo != 0)
        GravaRateioUnico(EmpresaCab(), OrdemCompra->CodOC, 0, OrdemCompra->CodFornecedor, codigo,
                         QStringLiteral("OC"), 100);
}

void TfOrdemCompra::edCCProjetoKeyUp() {
    // The text << Rateio >> is refused as soon as it is typed: an error message is shown and the
    // edit is cleared.
    if (ui().edCCProjeto->text() != u"<< Rateio >>")
        return;
    Mensagem(objectName(), QStringLiteral("Centro de Custos inválido !!"), MsgDlgType::Error,
             QStringLiteral("FenkWin"), 24);
    ui().edCCProjeto->clear();
}

// ---- Totals ----

void TfOrdemCompra::CalculaTotal() {
    // Sums the lines with TotalOC. A sum that differs from the last one marks the lines as
    // changed, except while loading or when read-only. UltimoTotal is updated in every case, so a
    // load that sets 150 does not make a later 150 count as a change.
    const double s = TotalOC(*TabelaTemporariaOC);
    if (!Carregando() && s != UltimoTotal && !SomenteLeitura) {
        ItensAlterados = true;
        HabilitaSalvar(true);
    }
    ui().laTotalCompras->setValue(s);
    if (OrdemCompra)
        OrdemCompra->Total = s;
    UltimoTotal = s;
}

void TfOrdemCompra::CalculaTotalFaturado() {
    // The total to invoice is only displayed, not stored in the order.
    ui().neTotalFaturar->setValue(TotalAFaturarOC(*TabelaTemporariaOC));
}

// ---- Authorisation ----

bool TfOrdemCompra::PodeAutorizarOC() {
    // Asks the shared check whether the logged-in user may authorise orders for the logged-in
    // company.
    return ::PodeAutorizarOC(UsuarioCab(), EmpresaCab());
}

void TfOrdemCompra::RetiraAutorizado() {
    // Nothing is cleared while Carregando() holds, so an order loaded with an authorisation keeps
    // it. Otherwise the authoriser is cleared from the order, the edit's Tag and both controls.
    if (Carregando())
        return;
    ui().eAutorizadoPor->setProperty("Tag", 0);
    if (OrdemCompra)
        OrdemCompra->CodUsuarioAutorizador = 0;
    ui().deAutorizacao->clear();
    ui().eAutorizadoPor->clear();
}

void TfOrdemCompra::btAutorizarClick() {
    // The button is enabled only for those who may; the right is checked
    // again here, where the order changes.
    if (SomenteLeitura || !OrdemCompra || !PodeAutorizarOC())
        return;
    if (Confirma(objectName(), kTitulo,
                 QStringLiteral("Você está autorizando compra de material/serviços.<enter>Confirma "
                                "?"),
                 61) != kovrel::ui::mrYes)
        return;
    // After confirmation the order records the user and today's date. The edit shows the user's
    // name, or nothing when no user is logged in.
    Altera();
    OrdemCompra->CodUsuarioAutorizador = UsuarioCab();
    kovrel::host::assignHostText(OrdemCompra->DataAutorizacao, Hoje());
    ui().eAutorizadoPor->setProperty("Tag", UsuarioCab());
    ui().deAutorizacao->setDate(QDate::currentDate());
    ui().eAutorizadoPor->setText(UsuarioLogado ? kovrel::host::readHostText(UsuarioLogado->UserName)
                                               : QString());
    Mensagem(objectName(), QStringLiteral("Ordem de Compras autorizada!"), MsgDlgType::Information,
             kTitulo, 41);
}

// ---- Wiring ----

bool TfOrdemCompra::FiltroCabecalho::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Runs the matching handler through guard on focus-out of the six filtered widgets, and on key
    // release in the project edit. The event then goes to the base implementation, so the widgets
    // still receive it.
    Ui::TfOrdemCompra& u = Editor.ui();
    const auto trata = [this](auto f) { kovrel::ui::guard(&Editor, f); };
    if (Evento->type() == QEvent::FocusOut) {
        if (Objeto == u.cbComprador || Objeto == u.cbCondPgto)
            trata([&] { Editor.AtualizaValorObjetoCompra(static_cast<QWidget*>(Objeto)); });
        else if (Objeto == u.edEncaminhado && !u.edEncaminhado->isReadOnly())
            trata([&] { Editor.AtualizaValorObjetoCompra(u.edEncaminhado); });
        else if (Objeto == u.dePrazoFinanceiro->lineEdit())
            trata([&] { Editor.dePrazoFinanceiroExit(); });
        // A message box taking the focus must not check the same text again.
        else if (Objeto == u.edCCConta && u.edCCConta->text() != Editor.CCContaVerificado_)
            trata([&] { Editor.edCCContaExit(); });
        else if (Objeto == u.edCCProjeto && u.edCCProjeto->text() != Editor.CCProjetoVerificado_)
            trata([&] { Editor.edCCProjetoExit(); });
    } else if (Evento->type() == QEvent::KeyRelease && Objeto == u.edCCProjeto) {
        trata([&] { Editor.edCCProjetoKeyUp(); });
    }
    return QObject::eventFilter(Objeto, Evento);
}

void TfOrdemCompra::LigaCabecalho() {
    Ui::TfOrdemCompra& u = ui();
    // Installs a new filter and a new set of connections on every call, so this must run only
    // once, after the ui exists.
    filtroCabecalho_ = new FiltroCabecalho(*this);
    for (QObject* o : std::initializer_list<QObject*>{u.cbComprador, u.cbCondPgto, u.edEncaminhado,
                                                      u.dePrazoFinanceiro->lineEdit(), u.edCCConta,
                                                      u.edCCProjeto})
        o->installEventFilter(filtroCabecalho_);

    // The requester and buyer are taken even while the program fills the
    // controls; a lookup's activation is always the user's.
    connectHandler(u.cbSolicitante, &QComboBox::activated, [this] { UsuarioEscolhido(true); });
    connectHandler(u.cbComprador, &QComboBox::activated, [this] { UsuarioEscolhido(false); });
    connectChange(u.deData, &kovrel::ui::TDateEdit::changed, [this] { deDataChange(); });
    // These four dates are stored whenever they change, unless their edit is read-only.
    for (kovrel::ui::TDateEdit* d : {u.deEncaminhamento, u.deCotacao, u.deAutorizacao, u.deCompra})
        connectChange(d, &kovrel::ui::TDateEdit::changed, [this, d] {
            if (!d->isReadOnly())
                AtualizaValorObjetoCompra(d);
        });
    // The two deadlines are judged when a date is entered, never while it
    // is being typed; one entered for "Prazo Real" (by the calendar too)
    // reaches the initial deadline and the lines at once.
    connectChange(u.dePrazoFinanceiro, &kovrel::ui::TDateEdit::entered, [this] {
        dePrazoFinanceiroChange();
        dePrazoFinanceiroExit();
    });
    connectChange(u.dePrazoDesejado, &kovrel::ui::TDateEdit::entered,
                  [this] { dePrazoDesejadoChange(); });
    // Reserve fields are stored only when the user edits them, since setText does not raise
    // textEdited.
    for (QLineEdit* e : {u.edReserva1, u.edReserva2, u.edReserva3})
        connectChange(e, &QLineEdit::textEdited, [this, e] { AtualizaValorObjetoCompra(e); });
    connectChange(u.edEncaminhado, &QLineEdit::textChanged, [this] { edEncaminhadoChange(); });
    connectChange(u.mObs, &kovrel::ui::RichTextEditor::changed, [this] { mObsChange(); });
    connectChange(u.DBLCBStatusOC, &QComboBox::activated, [this] { DBLCBStatusOCClick(); });
    connectChange(u.edCCConta, &QLineEdit::textChanged, [this] { edCentroCustosChange(); });
    connectChange(u.edCCProjeto, &QLineEdit::textChanged, [this] { edCentroCustosChange(); });

    connectHandler(u.btPesqFornec, &QToolButton::clicked, [this] { btPesqFornecClick(); });
    connectChange(u.edFornec, &QLineEdit::textChanged, [this] { edFornecChange(); });
    connectHandler(u.btPesqTransp, &QToolButton::clicked, [this] { btPesqTranspClick(); });
    connectChange(u.edTransp, &QLineEdit::textChanged, [this] { edTranspChange(); });
    connectHandler(u.lbContatos, &QListWidget::currentRowChanged, [this] { lbContatosClick(); });
    connectHandler(u.lbContatosTransportadora, &QListWidget::currentRowChanged,
                   [this] { lbContatosTransportadoraClick(); });

    // clicked is raised by user clicks, not by setChecked, so the programmatic checks in
    // CarregaPadroesFornecedor and checkNaoGerarFinanceiroClick do not run these handlers.
    connectChange(u.rbNormal, &QRadioButton::clicked, [this] { rbCondicaoClick(true); });
    connectChange(u.rbEspecial, &QRadioButton::clicked, [this] { rbCondicaoClick(false); });
    // Changes to the payment combo are ignored while Carregando() holds.
    connectHandler(u.cbCondPgto, &QComboBox::activated, [this] {
        if (!Carregando())
            cbCondPgtoClick();
    });
    connectChange(u.checkNaoGerarFinanceiro, &QCheckBox::clicked,
                  [this] { checkNaoGerarFinanceiroClick(); });
    connectHandler(u.btPesqCondEsp, &QToolButton::clicked, [this] { btPesqCondEspClick(); });
    connectChange(u.cbMoeda, &QComboBox::activated, [this] { cbMoedaClick(); });

    connectHandler(u.btSelecionaCCConta, &QToolButton::clicked,
                   [this] { btSelecionaCCContaClick(); });
    connectHandler(u.btSelecionaCCProjeto, &QToolButton::clicked,
                   [this] { btSelecionaCCProjetoClick(); });
    connectHandler(u.btAutorizar, &QPushButton::clicked, [this] { btAutorizarClick(); });

    // The observation's popup.
    connectHandler(pmObs, &QMenu::aboutToShow, [this] {
        // Import is offered only when the observation is editable, and saving only when it has
        // text.
        miImportarRTF->setEnabled(!ui().mObs->isReadOnly());
        miSalvarRTF->setEnabled(!ui().mObs->plainText().isEmpty());
    });
    connectHandler(miImportarRTF, &QAction::triggered, [this] {
        // The read-only state is checked again when the action is triggered.
        if (!ui().mObs->isReadOnly())
            ImportaObsRTF(*ui().mObs);
    });
    connectHandler(miSalvarRTF, &QAction::triggered, [this] { ExportaObsRTF(*ui().mObs); });
}
