/*
 * Reassigns the bookings of the register's current cost centre to another centre of the same tree.
 * RecebeCentro stores the tree kind, the tree code and the description, and formShow resets the
 * choice. The new centre comes from the picker or is typed and then looked up through
 * V_ACHA_CCCONTA or V_ACHA_CCPROJETO. `codigo_` holds the state that every step shares: 0 means no
 * centre, -1 means the typed code is not registered, and a positive value is the chosen centre.
 * btOkClick checks the typed text again, asks for confirmation and then calls Remaneja, which runs
 * F_TROCA_CCCONTAS or F_TROCA_CCPROJETOS.
 */
#include "costcentres/register/uTrocaCC.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "datamodules/dmDados.h"
#include "db/storedproc.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui_uTrocaCC.h"

using kovrel::ui::MsgDlgType;

namespace {

const QString kTitulo = QStringLiteral("FenkWin");

// Gives 0 when no company is logged in, so the procedures are then called with company 0.
int empresaAtual() {
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

} // namespace

TfTrocaCC::TfTrocaCC(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fTrocaCC"), parent), ui_(std::make_unique<Ui::TfTrocaCC>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("fTrocaCC"));
    connectHandler(ui_->btPesqFornec, &QPushButton::clicked, [this] { btPesqFornecClick(); });
    connectHandler(ui_->eNovaConta, &QLineEdit::editingFinished, [this] { eNovaContaExit(); });
    connectHandler(ui_->btOk, &QPushButton::clicked, [this] { btOkClick(); });
    // Cancel closes the dialog with result 2 and leaves `codigo_` as it is.
    connectHandler(ui_->btCancelar, &QPushButton::clicked, [this] { setModalResult(2); });
    LigaTrataErro(*this);
    translate();
}

TfTrocaCC::~TfTrocaCC() = default;

// Must run before each showing. Only Indice 1 selects projects, and any other value is treated as
// accounts, because Projetos() tests for 1.
void TfTrocaCC::RecebeCentro(int Indice, const QString& CodArvore, const QString& Descricao) {
    indice_ = Indice;
    codArvore_ = CodArvore;
    descricao_ = Descricao;
}

void TfTrocaCC::formShow() {
    ui_->eContaAtual->setText(descricao_);
    ui_->eNovaConta->clear();
    // The edit is marked unmodified so that leaving the cleared edit does not start a lookup.
    ui_->eNovaConta->setModified(false);
    codigo_ = 0;
}

void TfTrocaCC::Aviso(int contas, int projetos, const QString& texto) {
    // The message number depends on the tree. For example, Aviso(3, 6, ...) shows message 6 for
    // projects and message 3 for accounts.
    Mensagem(objectName(), texto, MsgDlgType::Warning, kTitulo, Projetos() ? projetos : contas);
}

void TfTrocaCC::btPesqFornecClick() {
    TfSelecionaCentroCustos& s = fSelecionaCentroCustos();
    // The picker is given the tree name and its index: "PROJETOS" with 1, or "CONTAS" with 0.
    s.RecebeCentroCustos(Projetos() ? QStringLiteral("PROJETOS") : QStringLiteral("CONTAS"),
                         Projetos() ? 1 : 0);
    s.showModal();
    // "Nenhum" clears the choice. A returned code of "*" leaves both `codigo_` and the edit text
    // unchanged.
    if (s.Nenhum()) {
        codigo_ = 0;
        ui_->eNovaConta->clear();
    } else if (s.RetornaCodigo() != QStringLiteral("*")) {
        // The code is parsed with toInt, so a code that is not numeric becomes 0.
        codigo_ = s.RetornaCodigo().toInt();
        ui_->eNovaConta->setText(s.RetornaCodigoUsado());
    }
    // The picked text is marked unmodified, so eNovaContaExit does not look it up again.
    ui_->eNovaConta->setModified(false);
}

// Runs once per change of the text: leaving the edit and then pressing
// "&Ok" does not ask twice.
void TfTrocaCC::eNovaContaExit() {
    QLineEdit& edit = *ui_->eNovaConta;
    if (!edit.isModified())
        return;
    // The flag is cleared before the lookup, so the text is not checked again on any later path,
    // including a failed one.
    edit.setModified(false);
    const QString texto = edit.text();
    if (texto.isEmpty()) {
        codigo_ = 0;
        return;
    }
    kovrel::db::StoredProc sp;
    sp.setDatabaseName(QStringLiteral("vedezu"));
    sp.setStoredProcName(Projetos() ? QStringLiteral("V_ACHA_CCPROJETO")
                                    : QStringLiteral("V_ACHA_CCCONTA"));
    sp.paramByName(QStringLiteral("xCodUsado")).setAsString(texto);
    sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
    sp.execProc();
    const int codigo = int(sp.paramByName(Projetos() ? QStringLiteral("xCodCCProjetos")
                                                     : QStringLiteral("xCodCCContas"))
                               .asInteger());
    // -1 is kept in `codigo_`, so btOkClick stops silently and does not add a second message.
    if (codigo == -1) {
        Aviso(3, 6, QStringLiteral("Este centro de custos não está cadastrado!"));
        codigo_ = -1;
        edit.setFocus();
        edit.selectAll();
        return;
    }
    // When xResultado is 1 there were several matches. The user is warned, and the returned code
    // is still used.
    if (sp.paramByName(QStringLiteral("xResultado")).asInteger() == 1)
        Aviso(4, 7,
              QStringLiteral("Existe mais de um centro de custo com este código/descrição."
                             "<enter>O centro de custo selecionado foi o primeiro cadastrado."));
    // A synthetic centre or the root cannot be chosen. The choice drops to 0 and the edit is
    // cleared, so Ok then asks the user to select a centre.
    if (sp.paramByName(QStringLiteral("xSelecionavel")).asInteger() == -1) {
        Aviso(5, 8, QStringLiteral("Não é possível selecionar uma conta sintética ou conta raiz."));
        codigo_ = 0;
        edit.clear();
        return;
    }
    codigo_ = codigo;
}

void TfTrocaCC::btOkClick() {
    // This lookup runs only if the text changed since the last check. For example, typing "12" and
    // leaving the edit runs the lookup once, and pressing Ok afterwards skips it.
    eNovaContaExit(); // a text typed and not yet checked
    if (codigo_ == -1)
        return;
    // No centre chosen: the procedure is not asked to move anything to 0.
    if (codigo_ <= 0) {
        Aviso(10, 10, QStringLiteral("Selecione a nova conta!"));
        ui_->eNovaConta->setFocus();
        return;
    }
    // Moving bookings cannot be undone from here: only an explicit "Sim".
    if (Confirma(objectName(), kTitulo,
                 QStringLiteral("Deseja remanejar os lançamentos?@@ ") + descricao_ +
                     QStringLiteral(" -> ") + ui_->eNovaConta->text(),
                 11) != 6)
        return;
    // Remaneja catches its own Erro and kovrel::Exception. Once the confirmation is given, the
    // dialog closes with result 1 whether or not the move succeeded.
    Remaneja();
    setModalResult(1);
}

void TfTrocaCC::Remaneja() {
    // A transaction is opened, committed or rolled back here only when none is already open. An
    // outer transaction is left for its owner to finish.
    const bool propria = !dmDados->EmTransacao();
    try {
        if (propria)
            dmDados->IniciaTransacao();
        kovrel::db::StoredProc sp;
        sp.setDatabaseName(QStringLiteral("vedezu"));
        sp.setStoredProcName(Projetos() ? QStringLiteral("F_TROCA_CCPROJETOS")
                                        : QStringLiteral("F_TROCA_CCCONTAS"));
        sp.paramByName(QStringLiteral("xCodArvore")).setAsString(codArvore_);
        sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresaAtual());
        sp.paramByName(Projetos() ? QStringLiteral("xCodCCProjetosNovo")
                                  : QStringLiteral("xCodCCContasNovo"))
            .setAsInteger(codigo_);
        sp.execProc();
        // When xResultado is -1, an Erro carrying translated message 9 is thrown. The catch block
        // rolls back and shows that message as a warning.
        if (sp.paramByName(QStringLiteral("xResultado")).asInteger() == -1)
            throw Erro(TraduzMensagem(objectName(), QStringLiteral("Erro no Remanejamento"), 9));
        if (propria)
            dmDados->ConfirmaTransacao();
        Mensagem(objectName(), QStringLiteral("Operação realizada com sucesso!"),
                 MsgDlgType::Information, kTitulo, 1);
    } catch (const Erro& e) {
        if (propria)
            dmDados->DesfazTransacao();
        Mensagem(objectName(), e.message(), MsgDlgType::Warning, kTitulo, 0);
    } catch (const kovrel::Exception& e) {
        if (propria)
            dmDados->DesfazTransacao();
        Mensagem(objectName(), AvisoErroPrograma, MsgDlgType::Error, kTitulo, 0);
        Mensagem(objectName(), e.message(), MsgDlgType::Error, kTitulo, 0);
    }
}

// The form is looked up by name and created only once, so the kind, centre and choice stay between
// uses until they are set again.
TfTrocaCC& fTrocaCC() {
    auto& app = kovrel::ui::Application::instance();
    if (auto* f = app.forms().find<TfTrocaCC>(QStringLiteral("fTrocaCC")))
        return *f;
    return *app.createForm<TfTrocaCC>();
}
