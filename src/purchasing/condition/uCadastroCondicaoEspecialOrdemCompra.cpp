/*
 * Edits one purchase order's special payment instalments, read from the temporary table and shown
 * one row at a time. Recebe stores the user, company, order and read-only flag; each showing runs
 * FormActivate, which reopens the shared query and shows the first row, or switches to new-row
 * mode when there is none. Typing sets Alterado_ through Alteracao, which also enables Salvar;
 * moving, starting a new row and the Fechar button first offer to save, and stop if the save did
 * not go through. Saving and deleting run stored procedures inside NaTransacao, then reopen the
 * query. CadastraCondEspOrdem keeps one dialog in the global pointer across calls.
 */
#include "purchasing/condition/uCadastroCondicaoEspecialOrdemCompra.h"

#include "datamodules/dmCadastro.h"
#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uErro.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/calculator.h"
#include "ui_uCadastroCondicaoEspecialOrdemCompra.h"

#include <QAction>
#include <QMenuBar>

// Made by CadastraCondEspOrdem on first use and reset to null by the destructor.
TfCadastroCondicaoEspecialOrdemCompra* fCadastroCondicaoEspecialOrdemCompra = nullptr;

namespace {

using kovrel::ui::MsgDlgType;

const QString kTitulo = QStringLiteral("FENKWin");
// These texts hold accented letters, so each use converts them with QString::fromUtf8. Each one
// goes to Mensagem, Confirma or TraduzMensagem along with the form's object name.
const char* const kSucesso = "Operação realizada com sucesso!";
const char* const kSemVencimento = "Não é possível salvar sem data de vencimento e valor!";
const char* const kNenhuma =
    "Não existe nenhuma condição especial de pagamento para ser selecionada!";
const char* const kSalvarAlteracoes = "Foram feitas alterações na condição especial da ordem de "
                                      "compra. Deseja salvar estas alterações?";
const char* const kExcluir =
    "Deseja realmente excluir a condição especial de pagamento selecionada?";
const char* const kVencimentoRepetido = "Esta ordem de compra já possui uma condição de pagamento "
                                        "para este vencimento cadastrado no sistema.";
const char* const kPendente =
    "É impossível excluir esta condição de pagamento pois possui registros pendentes!";

// The query belongs to the shared data module, not to this form, so every method here reads and
// moves the same cursor. AbreCondicoes replaces its SQL and reopens it each time it runs.
kovrel::db::Query& Condicoes() {
    return *dmCadastroSQL->qCondPgtoEspecial;
}

} // namespace

TfCadastroCondicaoEspecialOrdemCompra::TfCadastroCondicaoEspecialOrdemCompra(QWidget* parent)
    : Form(QStringLiteral("fCadastroCondicaoEspecialOrdemCompra"), parent),
      ui_(new Ui::TfCadastroCondicaoEspecialOrdemCompra) {
    Ui::TfCadastroCondicaoEspecialOrdemCompra& u = *ui_;
    u.setupUi(this);
    u.meVencimento->dropDownButton()->hide(); // a masked date, as typed
    u.edValor->setDecimals(2);

    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MainMenu"));
    // As the layout's menu bar, it sits above the form's contents rather than among them.
    layout()->setMenuBar(menu_);
    // With Qt::WindowShortcut, the shortcuts work anywhere in this dialog's window and in no other
    // window.
    auto acao = [this](QMenu* menu, const char* nome, const QString& texto,
                       const QKeySequence& atalho = {}) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    QMenu* condicao = menu_->addMenu(QStringLiteral("Condição"));
    acNovo = acao(condicao, "mnNova", QStringLiteral("Nova"), QKeySequence(Qt::CTRL | Qt::Key_N));
    acAlterar =
        acao(condicao, "mnAlterar", QStringLiteral("Alterar"), QKeySequence(Qt::CTRL | Qt::Key_A));
    acSalvar =
        acao(condicao, "mnSalvar", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
    acExcluir = acao(condicao, "mnExcluir", QStringLiteral("Excluir"),
                     QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QMenu* exibir = menu_->addMenu(QStringLiteral("Exibir"));
    acPrimeira = acao(exibir, "mnPrimeira", QStringLiteral("Primeira condição"));
    // Ctrl+A stays "Alterar": the previous row gets a key of its own.
    acAnterior = acao(exibir, "mnAnterior", QStringLiteral("Condição anterior"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    acProxima = acao(exibir, "mnProxima", QStringLiteral("Próxima condição"),
                     QKeySequence(Qt::CTRL | Qt::Key_P));
    acUltima = acao(exibir, "mnUltima", QStringLiteral("Última condição"));
    QMenu* janela = menu_->addMenu(QStringLiteral("Janela"));
    mnFechar = acao(janela, "mnFechar", QStringLiteral("Fechar"));

    // The tool bar's buttons follow their commands' state.
    struct Botao {
        QToolButton* botao;
        QAction* comando;
        const char* texto;
    };
    // The actions hold the state. Each tool button copies its action's enabled state whenever the
    // action changes, and a click triggers the action, so HabilitaComandos and AjustaNavegacao
    // need only touch the actions. Primeira and Última have no button.
    for (const Botao& b :
         {Botao{u.sbNovo, acNovo, "Novo"}, Botao{u.sbAlterar, acAlterar, "Alterar"},
          Botao{u.sbSalvar, acSalvar, "Salvar"}, Botao{u.sbExcluir, acExcluir, "Excluir"},
          Botao{u.sbAnterior, acAnterior, "<"}, Botao{u.sbProxima, acProxima, ">"}}) {
        b.botao->setText(QString::fromLatin1(b.texto));
        QToolButton* botao = b.botao;
        QAction* comando = b.comando;
        connect(comando, &QAction::changed, botao,
                [botao, comando] { botao->setEnabled(comando->isEnabled()); });
        connect(botao, &QToolButton::clicked, comando, &QAction::trigger);
    }
    connectHandler(acNovo, &QAction::triggered, [this] { sbNovoClick(); });
    connectHandler(acAlterar, &QAction::triggered, [this] { sbAlterarClick(); });
    connectHandler(acSalvar, &QAction::triggered, [this] { sbSalvarClick(); });
    connectHandler(acExcluir, &QAction::triggered, [this] { sbExcluirClick(); });
    // Move's codes: 0 first, 1 previous, 2 next; 3 (or any other value) last.
    connectHandler(acPrimeira, &QAction::triggered, [this] { Move(0); });
    connectHandler(acAnterior, &QAction::triggered, [this] { Move(1); });
    connectHandler(acProxima, &QAction::triggered, [this] { Move(2); });
    connectHandler(acUltima, &QAction::triggered, [this] { Move(3); });
    connectHandler(mnFechar, &QAction::triggered, [this] { mnFecharClick(); });
    // The tool button's Fechar offers to save pending changes first; the menu's Fechar
    // (mnFecharClick) closes without asking.
    connectHandler(u.sbFechar, &QToolButton::clicked, [this] { sbFecharClick(); });
    connectHandler(u.btCalculadora, &QToolButton::clicked, [this] { btCalculadoraClick(); });

    // Typing marks the row changed; the program's own fillings do not.
    auto marca = [this] {
        // In a read-only dialog Alterado_ stays false, so moving or closing there never asks to
        // save.
        if (!SomenteLeitura_)
            Alteracao(true);
    };
    connectChange(u.meVencimento, &kovrel::ui::TDateEdit::changed, marca);
    connectChange(u.edValor, &QLineEdit::textEdited, marca);
    connectChange(u.edObs, &QLineEdit::textEdited, marca);

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfCadastroCondicaoEspecialOrdemCompra::~TfCadastroCondicaoEspecialOrdemCompra() {
    // Only this instance clears the pointer. After LiberaCondEspOrdem deletes the dialog, the next
    // CadastraCondEspOrdem builds a new one.
    if (fCadastroCondicaoEspecialOrdemCompra == this)
        fCadastroCondicaoEspecialOrdemCompra = nullptr;
}

void TfCadastroCondicaoEspecialOrdemCompra::Recebe(int CodUsuario, const QString& CodEmpresa,
                                                   const QString& CodOC, bool SomenteLeitura) {
    CodUsuario_ = CodUsuario;
    CodEmpresa_ = CodEmpresa;
    CodOC_ = CodOC;
    SomenteLeitura_ = SomenteLeitura;
    // Cleared on every handover, so Resultado reports only saves made during this showing.
    Resultado_ = false;
}

void TfCadastroCondicaoEspecialOrdemCompra::formShow() {
    // A kept dialog reloads on each showing, so it presents the order most recently handed to
    // Recebe.
    FormActivate();
}

void TfCadastroCondicaoEspecialOrdemCompra::FormActivate() {
    LimpaCampos();
    // An order code of "0" leaves the number label empty.
    ui_->lbNumero->setText(CodOC_ == u"0" ? QString() : CodOC_);
    AbreCondicoes();
    MostraPrimeira();
    // Called last, this clears a flag left over from an earlier showing and makes Salvar follow
    // it.
    Alteracao(false);
    // The limit comes from the OBS field's size, which is known only once AbreCondicoes has opened
    // the query.
    ui_->edObs->setMaxLength(Condicoes().fieldByName(QStringLiteral("OBS"))->size());
    if (SomenteLeitura_) {
        HabilitaComandos(false);
        TravaCampos(true);
    }
}

void TfCadastroCondicaoEspecialOrdemCompra::AbreCondicoes() {
    kovrel::db::Query& q = Condicoes();
    q.close();
    // Rows are filtered by all three keys and sorted by due date, so first and last are the
    // earliest and latest instalments. The string codes are bound as integers; a code that is not
    // a number binds as 0.
    q.setSql(QStringLiteral("select vencimento, valor, obs from Temp_CondEspOC "
                            "where codUsuario = :xCodUsuario and codEmpresa = :xCodEmpresa "
                            "and codOC = :xCodOC order by vencimento"));
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(CodUsuario_);
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa_.toInt());
    q.paramByName(QStringLiteral("xCodOC")).setAsInteger(CodOC_.toInt());
    q.open();
}

void TfCadastroCondicaoEspecialOrdemCompra::LimpaCampos() {
    LoadingScope carga(*this);
    ui_->meVencimento->clear();
    ui_->edValor->setValue(0);
    ui_->edObs->clear();
}

void TfCadastroCondicaoEspecialOrdemCompra::MostraCondicao() {
    LoadingScope carga(*this);
    const kovrel::db::Query& q = Condicoes();
    Ui::TfCadastroCondicaoEspecialOrdemCompra& u = *ui_;
    u.meVencimento->setDate(q.fieldByName(QStringLiteral("VENCIMENTO"))->asDateTime().date());
    u.edValor->setValue(q.fieldByName(QStringLiteral("VALOR"))->asFloat());
    u.edObs->setText(q.fieldByName(QStringLiteral("OBS"))->asString());
    // The due date shown here is the key that Salva uses to find and change this row, even if a
    // different date is typed afterwards.
    VencimentoAtual_ = u.meVencimento->text();
    ValorAtual_ = u.edValor->text();
}

void TfCadastroCondicaoEspecialOrdemCompra::TravaCampos(bool Trava) {
    Ui::TfCadastroCondicaoEspecialOrdemCompra& u = *ui_;
    u.meVencimento->setReadOnly(Trava);
    u.edValor->setReadOnly(Trava);
    u.edObs->setReadOnly(Trava);
    u.btCalculadora->setEnabled(!Trava);
}

// "Novo", "Excluir" and "Alterar".
void TfCadastroCondicaoEspecialOrdemCompra::HabilitaComandos(bool Habilita) {
    acNovo->setEnabled(Habilita);
    acExcluir->setEnabled(Habilita);
    acAlterar->setEnabled(Habilita);
}

// Example: with three rows and the cursor on row 1, Primeira and Anterior are disabled while
// Próxima and Última are enabled; on row 3 it is the other way round. New-row mode and an empty or
// closed query disable all four.
void TfCadastroCondicaoEspecialOrdemCompra::AjustaNavegacao() {
    const kovrel::db::Query& q = Condicoes();
    const bool vazio = !q.active() || q.isEmpty();
    const bool inicio = vazio || NovoRegistro_ || q.recNo() <= 1;
    const bool fim = vazio || NovoRegistro_ || q.recNo() >= q.recordCount();
    acPrimeira->setEnabled(!inicio);
    acAnterior->setEnabled(!inicio);
    acProxima->setEnabled(!fim);
    acUltima->setEnabled(!fim);
}

// New-row mode; the fields open for typing unless the dialog is
// read-only (an emptied list included, so a first instalment can be typed
// at once).
void TfCadastroCondicaoEspecialOrdemCompra::ModoNovo(bool Trava) {
    NovoRegistro_ = true;
    HabilitaComandos(false);
    // Salvar stays disabled until typing marks the new row as changed.
    acSalvar->setEnabled(false);
    TravaCampos(Trava || SomenteLeitura_);
    AjustaNavegacao();
}

// Browsing the row shown, fields locked.
void TfCadastroCondicaoEspecialOrdemCompra::ModoNavegacao() {
    NovoRegistro_ = false;
    HabilitaComandos(!SomenteLeitura_);
    TravaCampos(true);
    AjustaNavegacao();
}

// The reopened list: its first row, or new-row mode when it is empty.
void TfCadastroCondicaoEspecialOrdemCompra::MostraPrimeira() {
    // When there are no rows, the cleared fields open in new-row mode (unless the dialog is
    // read-only), so the first instalment can be typed at once.
    if (Condicoes().isEmpty()) {
        LimpaCampos();
        ModoNovo(false);
        return;
    }
    Condicoes().first();
    MostraCondicao();
    ModoNavegacao();
}

void TfCadastroCondicaoEspecialOrdemCompra::Alteracao(bool Valor) {
    Alterado_ = Valor;
    // Salvar is enabled only while something is changed and the dialog is not read-only.
    acSalvar->setEnabled(Valor && !SomenteLeitura_);
}

void TfCadastroCondicaoEspecialOrdemCompra::ConfirmaAlteracoes() {
    if (!Alterado_)
        return;
    // With "Sim", Alterado_ stays true only when Salva returns early on its own warning. With any
    // other answer the flag is cleared, and whatever was typed stays on screen until a row is
    // shown again.
    if (Confirma(objectName(), QStringLiteral("Confirmação"), QString::fromUtf8(kSalvarAlteracoes),
                 5) == kovrel::ui::mrYes)
        Salva();
    else
        Alteracao(false);
}

void TfCadastroCondicaoEspecialOrdemCompra::Move(int Para) {
    ConfirmaAlteracoes();
    if (Alterado_)
        return; // the save was refused: the typing stays
    kovrel::db::Query& q = Condicoes();
    if (!q.active() || q.isEmpty())
        return;
    switch (Para) {
    case 0:
        q.first();
        break;
    case 1:
        q.prior();
        break;
    case 2:
        q.next();
        break;
    default:
        q.last();
        break;
    }
    MostraCondicao();
    ModoNavegacao();
}

void TfCadastroCondicaoEspecialOrdemCompra::sbNovoClick() {
    ConfirmaAlteracoes();
    if (Alterado_)
        return;
    LimpaCampos();
    ModoNovo(false);
    // The date edit gets focus, so typing starts with the due date.
    ui_->meVencimento->lineEdit()->setFocus();
}

void TfCadastroCondicaoEspecialOrdemCompra::sbAlterarClick() {
    // NovoRegistro_ stays false, so a later save changes the row keyed by VencimentoAtual_. Salvar
    // is enabled only after typing marks the change.
    TravaCampos(false);
    acAlterar->setEnabled(false);
    acExcluir->setEnabled(false);
}

void TfCadastroCondicaoEspecialOrdemCompra::sbSalvarClick() {
    Salva();
}

void TfCadastroCondicaoEspecialOrdemCompra::Salva() {
    Ui::TfCadastroCondicaoEspecialOrdemCompra& u = *ui_;
    // A negative amount is no payable either.
    if (u.meVencimento->isEmpty() || u.edValor->value() <= 0) {
        Mensagem(objectName(), QString::fromUtf8(kSemVencimento), MsgDlgType::Warning, kTitulo, 3);
        return;
    }
    const QDate vencimento = u.meVencimento->date();
    // The mode is read once: a new row uses the insert procedure, and anything else uses the
    // change procedure, which takes both the old and the new due date.
    const bool inclusao = NovoRegistro_;
    NaTransacao([&] {
        kovrel::db::StoredProc& proc =
            inclusao ? *dmCadastro->C_INCLUITEMPCONDESP : *dmCadastro->C_ALTERATEMPCONDESP;
        proc.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(CodUsuario_);
        proc.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa_.toInt());
        proc.paramByName(QStringLiteral("XCODOC")).setAsInteger(CodOC_.toInt());
        if (inclusao) {
            proc.paramByName(QStringLiteral("XVENCIMENTO")).setAsDate(vencimento);
        } else {
            // The change is keyed by the due date shown, not the typed one.
            proc.paramByName(QStringLiteral("XVENCIMENTO"))
                .setAsDate(kovrel::ui::TDateEdit::parse(VencimentoAtual_));
            proc.paramByName(QStringLiteral("XNOVOVENCIMENTO")).setAsDate(vencimento);
        }
        proc.paramByName(QStringLiteral("XVALOR")).setAsFloat(u.edValor->value());
        proc.paramByName(QStringLiteral("XOBS")).setAsString(u.edObs->text());
        proc.execProc();
        // An XRESULTADO of 1 becomes an Erro carrying the repeated-due-date text.
        if (proc.paramByName(QStringLiteral("XRESULTADO")).asInteger() == 1)
            throw Erro(TraduzMensagem(objectName(), QString::fromUtf8(kVencimentoRepetido), 7));
    });
    // The reopened list is scanned for the saved due date. Example: with rows dated the 5th, 10th
    // and 20th, saving the 10th leaves the cursor on row 2; if the date is not found, the cursor
    // goes to the first row.
    AbreCondicoes();
    kovrel::db::Query& q = Condicoes();
    q.disableControls();
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName(QStringLiteral("VENCIMENTO"))->asDateTime().date() == vencimento)
            break;
    if (q.eof())
        q.first();
    q.enableControls();
    MostraCondicao();
    // This is set only after the procedure has run without an error.
    Resultado_ = true;
    Alteracao(false);
    ModoNavegacao();
    Mensagem(objectName(), QString::fromUtf8(kSucesso),
             inclusao ? MsgDlgType::Information : MsgDlgType::Warning, kTitulo, 2);
}

void TfCadastroCondicaoEspecialOrdemCompra::sbExcluirClick() {
    // A closed or empty list has nothing to delete, so the user gets a warning instead.
    if (!Condicoes().active() || Condicoes().isEmpty()) {
        Mensagem(objectName(), QString::fromUtf8(kNenhuma), MsgDlgType::Warning, kTitulo, 4);
        return;
    }
    // Only an explicit "Sim" deletes; "Não" and the close box keep it.
    if (Confirma(objectName(), QStringLiteral("Confirmação"), QString::fromUtf8(kExcluir), 6) !=
        kovrel::ui::mrYes)
        return;
    // The delete is keyed by the due date in the edit at the moment of the click.
    const QDate vencimento = ui_->meVencimento->date();
    NaTransacao([&] {
        kovrel::db::StoredProc& proc = *dmCadastro->C_EXCLUITEMPCONDESP;
        proc.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(CodUsuario_);
        proc.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa_.toInt());
        proc.paramByName(QStringLiteral("XCODOC")).setAsInteger(CodOC_.toInt());
        proc.paramByName(QStringLiteral("XVENCIMENTO")).setAsDate(vencimento);
        proc.execProc();
        if (proc.paramByName(QStringLiteral("XRESULTADO")).asInteger() == 1)
            throw Erro(TraduzMensagem(objectName(), QString::fromUtf8(kPendente), 8));
    });
    // The list is reopened and shown from its first row. If the deleted row was the last one,
    // MostraPrimeira switches to new-row mode.
    AbreCondicoes();
    Alteracao(false);
    MostraPrimeira();
    Mensagem(objectName(), QString::fromUtf8(kSucesso), MsgDlgType::Information, kTitulo, 2);
}

void TfCadastroCondicaoEspecialOrdemCompra::sbFecharClick() {
    ConfirmaAlteracoes();
    if (Alterado_)
        return;
    // Ends the modal showing with mrOk once no changes are left pending.
    setModalResult(kovrel::ui::mrOk);
}

void TfCadastroCondicaoEspecialOrdemCompra::mnFecharClick() {
    setModalResult(kovrel::ui::mrOk);
}

void TfCadastroCondicaoEspecialOrdemCompra::btCalculadoraClick() {
    // While the value is locked, the calculator does not open.
    if (ui_->edValor->isReadOnly())
        return;
    double valor = ui_->edValor->value();
    // If the calculator is cancelled, the amount is left as it was.
    if (!kovrel::ui::Calculator::execute(QStringLiteral("Calculadora FenkWin"), valor))
        return;
    {
        // The value is written as one of the program's own fillings, so the change is marked
        // explicitly just below.
        LoadingScope carga(*this);
        ui_->edValor->setValue(valor);
    }
    if (!SomenteLeitura_)
        Alteracao(true);
}

void CadastraCondEspOrdem(int CodUsuario, const QString& CodEmpresa, const QString& CodOC,
                          bool SomenteLeitura, bool& Alterou) {
    // The dialog is built only when none is kept; later calls reuse it, and Recebe resets its
    // state.
    if (!fCadastroCondicaoEspecialOrdemCompra)
        fCadastroCondicaoEspecialOrdemCompra = new TfCadastroCondicaoEspecialOrdemCompra();
    TfCadastroCondicaoEspecialOrdemCompra& f = *fCadastroCondicaoEspecialOrdemCompra;
    f.Recebe(CodUsuario, CodEmpresa, CodOC, SomenteLeitura);
    f.showModal();
    // Read after showModal returns, so it covers only the saves made during this showing.
    Alterou = f.Resultado();
}

void LiberaCondEspOrdem() {
    // The destructor resets the global pointer; deleting a null pointer does nothing.
    delete fCadastroCondicaoEspecialOrdemCompra;
}
