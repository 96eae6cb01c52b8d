/*
 * Moves a quantity of one item from one storage location of the current company to another, for
 * batch-tracked items out of one chosen batch. The item comes from a typed code checked by a
 * stored procedure, from the item search, or from the item history through the callback registered
 * below. Each change of item or origin reloads the enabled locations, the origin quantity and the
 * batch list through shared dmEstoqueSQL queries, and the widgets keep what the checks later read.
 * The OK button copies those widgets into a TDadosTransferencia for ValidaTransferencia; only when
 * that passes, SalvaTransferencia writes the movement and its log entry in one transaction. A
 * single instance is reused, and closing it empties its fields.
 */
#include "stock/transfer/uTransferenciaLocaisArmazenamento.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmEstoque.h"
#include "datamodules/dmEstoqueSQL.h"
#include "datamodules/dmGeral.h"
#include "datamodules/dmLotes.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/rotinaspendencia.h"
#include "stock/history/transferenciaitem.h"
#include "stock/history/uMovInternaLocal.h"
#include "stock/search/uPesqItemEstoque.h"
#include "stock/transfer/regrastransferencia.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui_uTransferenciaLocaisArmazenamento.h"

#include <QDate>
#include <QTimer>

using kovrel::db::Query;
using kovrel::ui::MsgDlgType;

namespace {

// The form's name serves as its key among the application's forms, so
// TransferenciaLocaisArmazenamento can find the existing instance, and it is also the source
// passed with every message.
const QString kNome = QStringLiteral("fTransferenciaLocaisArmazenamento");

// The item history opens this dialog on its item.
[[maybe_unused]] const bool registrada = [] {
    // Runs at static initialization. Each request from the history fetches or creates the single
    // dialog, presets the code and family, and then loads from the location list's current row.
    RegistraTransferenciaItem([](int CodFamilia, const QString& CodIE) {
        TfTransferenciaLocaisArmazenamento& dialogo = TransferenciaLocaisArmazenamento();
        // The code and family must be preset first: when the location list has no row,
        // CarregaItemDoLocal keeps them.
        dialogo.RecebeCodigoItem(CodIE, CodFamilia);
        dialogo.CarregaItemDoLocal();
        dialogo.showModal();
    });
    // The value is never read; it exists only so the lambda above runs when the program starts.
    return true;
}();

const QString kCaixa = QStringLiteral("FenkWin");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para transferências internas.");

bool PodeTransferir() {
    // Only level 2 allows a transfer; every other level refuses both the warning on show and the
    // write.
    return NivelPermissao(QLatin1String(kItemMenuTransferenciaInterna)) == 2;
}

qint64 Empresa() {
    // With no current company the queries run with company 0 instead of dereferencing a null
    // pointer.
    return EmpresaAtual() ? EmpresaAtual()->CodEmpresa : 0;
}

int Chave(const kovrel::ui::LookupCombo& Caixa) {
    const QVariant v = Caixa.keyValue();
    // An invalid or null key reads as 0, the same value the code sets for "no location" and "no
    // batch".
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

} // namespace

TfTransferenciaLocaisArmazenamento::TfTransferenciaLocaisArmazenamento(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfTransferenciaLocaisArmazenamento) {
    ui_->setupUi(this);
    // The generated widgets are copied into public members, so this unit and others can reach them
    // without the ui_ type.
    eCodigo = ui_->eCodigo;
    eDescricao = ui_->eDescricao;
    eObs = ui_->eObs;
    eDoc = ui_->eDoc;
    bCodigo = ui_->bCodigo;
    neQtdade = ui_->neQtdade;
    neQuantidade = ui_->neQuantidade;
    neqtdadelote = ui_->neqtdadelote;
    dblcbOrigem = ui_->dblcbOrigem;
    dblcbDestino = ui_->dblcbDestino;
    dblcLote = ui_->dblcLote;
    lLote = ui_->lLote;
    lQtdadeLote = ui_->lQtdadeLote;
    bConciliacao = ui_->bConciliacao;
    Button2 = ui_->Button2;
    Button1 = ui_->Button1;
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Both location boxes list the same query, so reopening it in CarregaLocais refreshes both at
    // once.
    for (kovrel::ui::LookupCombo* c : {dblcbOrigem, dblcbDestino}) {
        c->setListSource(dmEstoqueSQL->qLocalArmazenamentoHabilitado);
        c->setKeyField(QStringLiteral("CODARMAZENAMENTO"));
        c->setListField(QStringLiteral("CODIGO"));
    }
    dblcLote->setListSource(dmEstoqueSQL->qlotesLocal);
    dblcLote->setKeyField(QStringLiteral("CODLOTE"));
    dblcLote->setListField(QStringLiteral("LOTEFORNECEDOR"));

    setCancelButton(Button1);
    bindModalResult(Button1, kovrel::ui::mrCancel);
    // Typing drops the family so that a half-typed code is never paired with the previous item's
    // family; SalvaTransferencia refuses a family of 0 until the code is validated or picked
    // again.
    connectChange(eCodigo, &QLineEdit::textEdited, [this] { CodFamilia_ = 0; });
    connectChange(eCodigo, &QLineEdit::editingFinished, [this] { ValidaCodigo(); });
    connectHandler(bCodigo, &QToolButton::clicked, [this] { bCodigoClick(); });
    // A new origin changes everything shown about the source: its quantity, the batches held
    // there, and whether reconciliation has a location to open.
    connectChange(dblcbOrigem, &kovrel::ui::LookupCombo::keyValueChanged, [this] {
        AtualizaQuantidadeOrigem();
        AtualizaLotes();
        AtualizaBotaoConciliacao();
    });
    connectChange(dblcLote, &kovrel::ui::LookupCombo::keyValueChanged,
                  [this] { MostraQuantidadeLote(); });
    connectHandler(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    connectHandler(bConciliacao, &QPushButton::clicked, [this] { bConciliacaoClick(); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

// The list sources are detached, so the combos hold no references to the data module's queries
// after this form is destroyed.
TfTransferenciaLocaisArmazenamento::~TfTransferenciaLocaisArmazenamento() {
    for (kovrel::ui::LookupCombo* c : {dblcbOrigem, dblcbDestino, dblcLote})
        c->setListSource(nullptr);
}

int TfTransferenciaLocaisArmazenamento::ChaveOrigem() const {
    return Chave(*dblcbOrigem);
}
int TfTransferenciaLocaisArmazenamento::ChaveDestino() const {
    return Chave(*dblcbDestino);
}

void TfTransferenciaLocaisArmazenamento::RecebeCodigoItem(const QString& CodIE, int CodFamilia) {
    // Nothing is validated here and the unit is left as it was; the caller supplies the family.
    LoadingScope carga(*this);
    eCodigo->setText(CodIE);
    CodFamilia_ = CodFamilia;
}

// The item comes from the current row of qQuantidadeItemLocal, but the origin does not:
// CarregaLocais then puts both boxes on the first enabled location.
void TfTransferenciaLocaisArmazenamento::CarregaItemDoLocal() {
    const Query& locais = *dmEstoqueSQL->qQuantidadeItemLocal;
    try {
        LoadingScope carga(*this);
        eCodigo->setText(locais.fieldByName(QStringLiteral("CODIE"))->asString());
        eDescricao->setText(locais.fieldByName(QStringLiteral("ITEM"))->asString());
    } catch (const kovrel::Exception&) {
        // A list without rows leaves the item as it was preset.
    }
    CarregaLocais();
    AtualizaQuantidadeOrigem();
    AtualizaLotes();
}

// The widget's show hook forwards to the public FormShow so the same refresh can also be called
// directly.
void TfTransferenciaLocaisArmazenamento::formShow() {
    FormShow();
}

void TfTransferenciaLocaisArmazenamento::FormShow() {
    // The unit is cleared on each show, and only a code validation or a search sets it again. An
    // item preset from the history therefore logs an empty unit.
    Unidade_.clear();
    // Uses the configured number of decimals when it is positive and 2 otherwise; for example,
    // with no configuration or with 0 configured, all three number boxes show 2 decimals.
    const int casas = ConfigSistema && ConfigSistema->CasasDecimaisQtdade > 0
                          ? ConfigSistema->CasasDecimaisQtdade
                          : 2;
    for (kovrel::ui::TNumEdit* e : {neQtdade, neQuantidade, neqtdadelote})
        e->setDecimals(casas);
    AtualizaBotaoConciliacao();
    CarregaLocais();
    AtualizaQuantidadeOrigem();
    AtualizaLotes();
    neQtdade->setFocus();
    // Told as soon as the dialog is up, before the user fills it; the
    // write refuses all the same.
    if (!PodeTransferir())
        QTimer::singleShot(0, this, [this] {
            // The zero-delay timer posts the warning after showing finishes, so it appears over
            // the dialog; if the dialog was closed in the meantime, nothing is shown.
            if (isVisible())
                kovrel::ui::guard(
                    this, [] { Mensagem(kNome, kSemPermissao, MsgDlgType::Warning, kCaixa, 0); });
        });
}

void TfTransferenciaLocaisArmazenamento::AtualizaBotaoConciliacao() {
    // Enabled only while the origin box shows non-blank text, since reconciliation opens the
    // history of the origin's key.
    bConciliacao->setEnabled(!dblcbOrigem->text().trimmed().isEmpty());
}

// Reopens the enabled locations for the current company and sets both origin and destination to
// the first row, so after every reload the two boxes name the same place until the user changes
// one. An empty list leaves both keys as they were.
void TfTransferenciaLocaisArmazenamento::CarregaLocais() {
    LoadingScope carga(*this);
    Query& q = *dmEstoqueSQL->qLocalArmazenamentoHabilitado;
    q.close();
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(Empresa());
    q.open();
    if (!q.isEmpty()) {
        q.first();
        const QVariant primeiro = q.fieldByName(QStringLiteral("CODARMAZENAMENTO"))->value();
        dblcbOrigem->setKeyValue(primeiro);
        dblcbDestino->setKeyValue(primeiro);
    }
    AtualizaBotaoConciliacao();
}

// Looks up the item at the origin by company, origin key, family and code; ChaveOrigem must
// already hold the new origin, which is why callers run CarregaLocais first.
void TfTransferenciaLocaisArmazenamento::AtualizaQuantidadeOrigem() {
    try {
        Query& q = *dmEstoqueSQL->qQuantidadeItelLocal2;
        q.close();
        q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(Empresa());
        q.paramByName(QStringLiteral("xcodarmazenamento")).setAsInteger(ChaveOrigem());
        q.paramByName(QStringLiteral("xcodfamilia")).setAsInteger(CodFamilia_);
        q.paramByName(QStringLiteral("xcodie")).setAsString(eCodigo->text());
        q.open();
        // No row: the item has nothing there.
        neQuantidade->setValue(q.eof() ? 0.0
                                       : q.fieldByName(QStringLiteral("QUANTIDADE"))->asFloat());
    } catch (const kovrel::Exception&) {
        // The box keeps what it showed.
    }
}

void TfTransferenciaLocaisArmazenamento::AtualizaLotes() {
    LoadingScope carga(*this);
    Query& q = *dmEstoqueSQL->qlotesLocal;
    // Whether the item is traced by batch is read again for every refresh and kept in Rastreavel_,
    // which both the check and the write use.
    Rastreavel_ = dmLotes->VerificaItemRastreavel(CodFamilia_, eCodigo->text(), Empresa());
    if (!Rastreavel_) {
        // For an untraced item the batch query is closed, so MostraQuantidadeLote finds it
        // inactive and shows 0.
        q.close();
        dblcLote->setKeyValue(0);
        dblcLote->setEnabled(false);
        lLote->setEnabled(false);
        neqtdadelote->setValue(0);
        neqtdadelote->hide();
        lQtdadeLote->hide();
        return;
    }
    dblcLote->setEnabled(true);
    q.close();
    q.paramByName(QStringLiteral("xcodfamilia")).setAsInteger(CodFamilia_);
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(Empresa());
    q.paramByName(QStringLiteral("xcodie")).setAsString(eCodigo->text());
    q.paramByName(QStringLiteral("xcodarmazenamento")).setAsString(QString::number(ChaveOrigem()));
    q.open();
    neqtdadelote->show();
    lQtdadeLote->show();
    // A traced item starts on the first batch at the origin with that batch's quantity; when the
    // origin holds no batch, the key and quantity are 0.
    if (!q.isEmpty()) {
        q.first();
        dblcLote->setKeyValue(q.fieldByName(QStringLiteral("CODLOTE"))->value());
        neqtdadelote->setValue(q.fieldByName(QStringLiteral("QTDADE"))->asFloat());
    } else {
        dblcLote->setKeyValue(0);
        neqtdadelote->setValue(0);
    }
    lLote->setEnabled(true);
}

void TfTransferenciaLocaisArmazenamento::MostraQuantidadeLote() {
    // The batch the user picks is the one moved and checked: only its
    // quantity follows, the list is not re-read.
    Query& q = *dmEstoqueSQL->qlotesLocal;
    // locate also moves the query's cursor onto the chosen batch; a batch not in the list shows 0.
    if (!q.active() || !q.locate(QStringLiteral("CODLOTE"), dblcLote->keyValue()))
        neqtdadelote->setValue(0);
    else
        neqtdadelote->setValue(q.fieldByName(QStringLiteral("QTDADE"))->asFloat());
}

void TfTransferenciaLocaisArmazenamento::ValidaCodigo() {
    const QString codigo = eCodigo->text().trimmed();
    // A blank code clears every field instead of looking anything up.
    if (codigo.isEmpty()) {
        LimpaCampos();
        eCodigo->setFocus();
        return;
    }
    kovrel::db::StoredProc& sp = *dmEstoque->CAD_ACHAIESOMENTECODIGO;
    sp.paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
    sp.execProc();
    // For an inactive or unknown item, the procedure's description comes back as "*". The message
    // uses number 10, and the fields are cleared so no stale item stays on screen.
    if (sp.paramByName(QStringLiteral("XDESCRICAO")).asString() == u"*") {
        Mensagem(kNome, QStringLiteral("Item inativo ou não cadastrado no sistema."),
                 MsgDlgType::Information, kCaixa, 10);
        LimpaCampos();
        eCodigo->setFocus();
        return;
    }
    // The procedure's output parameters from this call are what CarregaItem reads, so nothing may
    // run the procedure in between.
    CarregaItem(codigo);
}

void TfTransferenciaLocaisArmazenamento::CarregaItem(const QString& Codigo) {
    // The look-up just made gives family, description and unit, whatever
    // list the item search last left.
    kovrel::db::StoredProc& sp = *dmEstoque->CAD_ACHAIESOMENTECODIGO;
    {
        // The code, family, description and unit are set together, so the reloads below all use
        // the new item.
        LoadingScope carga(*this);
        eCodigo->setText(Codigo);
        CodFamilia_ = static_cast<int>(sp.paramByName(QStringLiteral("XCODFAMILIA")).asInteger());
        eDescricao->setText(sp.paramByName(QStringLiteral("XDESCRICAO")).asString());
        Unidade_ = sp.paramByName(QStringLiteral("XUNIDADE")).asString();
    }
    // Locations come first: the quantity and batch reads use the origin key that CarregaLocais has
    // just set.
    CarregaLocais();
    AtualizaQuantidadeOrigem();
    AtualizaBotaoConciliacao();
    AtualizaLotes();
}

void TfTransferenciaLocaisArmazenamento::bCodigoClick() {
    // If the search is cancelled, the item stays as it was, but the reloads still run, and both
    // boxes go back to the first location.
    if (const auto item = PesquisaItemEstoque()) {
        LoadingScope carga(*this);
        eCodigo->setText(item->CodIE);
        CodFamilia_ = item->CodFamilia;
        eDescricao->setText(item->Descricao);
        Unidade_ = item->Unidade;
    }
    CarregaLocais();
    AtualizaQuantidadeOrigem();
    AtualizaLotes();
    AtualizaBotaoConciliacao();
}

void TfTransferenciaLocaisArmazenamento::Button2Click() {
    // SalvaTransferencia reports its own errors and returns nothing, so the refresh also runs
    // after a failed write; the origin quantity and batches are then simply re-read unchanged.
    if (ValidaTransferencia()) {
        SalvaTransferencia();
        AtualizaLotes();
        AtualizaQuantidadeOrigem();
    }
    // The quantity is reset after every press, accepted or refused, in the decimal-comma text
    // form.
    neQtdade->setText(QStringLiteral("0,0"));
}

bool TfTransferenciaLocaisArmazenamento::ValidaTransferencia() {
    // Takes a snapshot of what the dialog shows: the origin and batch quantities are the values in
    // the boxes, not fresh reads.
    TDadosTransferencia d;
    d.Codigo = eCodigo->text();
    d.Quantidade = neQtdade->value();
    d.CodigoOrigem = dblcbOrigem->text();
    d.CodigoDestino = dblcbDestino->text();
    d.Origem = ChaveOrigem();
    d.Destino = ChaveDestino();
    d.QtdadeOrigem = neQuantidade->value();
    d.Rastreavel = Rastreavel_;
    d.QtdadeLote = neqtdadelote->value();
    d.LocalDisponivel = [](const QString& c) {
        return dmEstoqueSQL->LocalDisponivel(c, Empresa());
    };
    // The family and code are captured by value, so the lazy lookups query the item that was
    // checked even if the form changes before they run.
    const int familia = CodFamilia_;
    const QString codie = d.Codigo;
    d.Empenho = [familia, codie] {
        // Gets the item's outstanding commitment for the current company from a stored procedure.
        kovrel::db::StoredProc& sp = *dmEstoque->E_CALCULA_EMPENHO_FALTANTE;
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
        sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(familia);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(codie);
        sp.execProc();
        return sp.paramByName(QStringLiteral("XEMPENHO")).asFloat();
    };
    d.QtdadeLocaisDisponiveis = [familia, codie] {
        Query& q = *dmEstoqueSQL->qBuscaQtdDispLocaisArmaz;
        // The query is closed before and after the read, so each call reopens it with its own
        // parameters.
        q.close();
        q.paramByName(QStringLiteral("xCodIE")).setAsString(codie);
        q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(familia);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(Empresa());
        q.open();
        const double quantidade = q.fieldByName(QStringLiteral("Quantidade"))->asFloat();
        q.close();
        return quantidade;
    };
    const int recusa = ::ValidaTransferencia(d);
    if (recusa == 0)
        return true;
    // The check's number is also passed as the message's number.
    Mensagem(kNome, MensagemTransferencia(recusa), MsgDlgType::Warning, kCaixa, recusa);
    return false;
}

void TfTransferenciaLocaisArmazenamento::SalvaTransferencia() {
    try {
        // The movement and its log entry: both or neither.
        EmTransacao([this] {
            // Checked here too: the menus are not the only way in.
            if (!PodeTransferir())
                throw Erro(kSemPermissao);
            // The family is 0 after the code was edited but not validated, or after LimpaCampos.
            // Throwing here, inside the transaction, writes neither the movement nor the log
            // entry.
            if (CodFamilia_ == 0)
                throw Erro(QStringLiteral("O item não tem família: escolha-o de novo."));
            kovrel::db::StoredProc& sp = *dmEstoque->E_INSERE_MOVSTQINTERNA;
            const auto par = [&sp](const char* nome) -> kovrel::db::Param& {
                return sp.paramByName(QLatin1String(nome));
            };
            par("XCODIE").setAsString(eCodigo->text());
            par("XCODFAMILIA").setAsInteger(CodFamilia_);
            par("XQTDADE").setAsFloat(neQtdade->value());
            par("XLOCALORIGEM").setAsInteger(ChaveOrigem());
            par("XLOCALDESTINO").setAsInteger(ChaveDestino());
            par("XCODUSUARIO").setAsInteger(UsuarioLogado->CodUsuario);
            par("XDESCRICAO").setAsString(eDescricao->text());
            par("XDOC").setAsString(eDoc->text());
            par("XCODEMPRESA").setAsInteger(Empresa());
            // Only the date is recorded; the time is always the start of the day.
            par("XDATAHORA").setAsDateTime(QDate::currentDate().startOfDay());
            par("XOBS").setAsString(eObs->text());
            par("XTRANSFINTERNA").setAsString(QStringLiteral("Sim"));
            // The batch key is sent only for traced items, and 0 otherwise, whatever the batch box
            // holds.
            par("XCODLOTE").setAsInteger(Rastreavel_ ? Chave(*dblcLote) : 0);
            sp.execProc();

            kovrel::db::StoredProc& log = *dmGeral->REGISTRA_LOG;
            log.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
            // The log uses the quantity exactly as typed, and the unit set by the last validation
            // or search.
            log.paramByName(QStringLiteral("XACAO"))
                .setAsString(TextoLogTransferencia(neQtdade->text(), Unidade_, eCodigo->text(),
                                                   eDescricao->text(), dblcbOrigem->text(),
                                                   dblcbDestino->text()));
            log.execProc();
        });
    } catch (const kovrel::Exception& e) {
        // On any failure the error handler reports it, and the success message below is skipped.
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
        return;
    }
    Mensagem(kNome, QStringLiteral("Operação realizada."), MsgDlgType::Information, kCaixa, 1);
}

void TfTransferenciaLocaisArmazenamento::LimpaCampos() {
    LoadingScope carga(*this);
    eCodigo->clear();
    CodFamilia_ = 0;
    eDescricao->clear();
    neQtdade->setValue(0);
    eDoc->clear();
    eObs->clear();
    neQuantidade->setValue(0);
    neqtdadelote->setValue(0);
    // The location keys become 0, the value Chave reads as "no location".
    dblcbOrigem->setKeyValue(0);
    dblcbDestino->setKeyValue(0);
}

void TfTransferenciaLocaisArmazenamento::bConciliacaoClick() {
    // Opens the internal-movement history of the current origin key.
    MostraMovInternaLocal(ChaveOrigem());
}

void TfTransferenciaLocaisArmazenamento::done(int Resultado) {
    // Every way of closing clears the fields before the base class handles the result, so the next
    // showing starts empty.
    kovrel::ui::guard(this, [this] { LimpaCampos(); });
    Form::done(Resultado);
}

TfTransferenciaLocaisArmazenamento& TransferenciaLocaisArmazenamento() {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // Searches the application's forms by kNome and creates the dialog only if none is found, so
    // every caller shares one instance.
    if (auto* existente = aplicacao.forms().find<TfTransferenciaLocaisArmazenamento>(kNome))
        return *existente;
    return *aplicacao.createForm<TfTransferenciaLocaisArmazenamento>();
}
