/*
 * Enters a manual purchase request for either a stock item or an external service stage, and
 * records it through the stored procedure C_INCLUI_PROGCOMPRAS_MANUAL. The chosen code goes into
 * eCodigo. Its key, the family code for items or the stage code for services, goes into btPesq's
 * Tag property, and switching the type clears the choice. Each show resets the fields and sets the
 * deadline to today; an item search moves the deadline ahead by the item's longest supplier lead
 * time. "OK" validates, runs the procedure in a transaction and closes the dialog.
 */
#include "purchasing/requirements/dialogs/uSolicitacaoCompras.h"

#include "datamodules/dmCompra.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "purchasing/lines/uPesqServicoEtapa.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/acoespendencia.h"
#include "stock/search/uPesqItemEstoque.h"
#include "ui/numedit.h"
#include "ui_uSolicitacaoCompras.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using kovrel::db::Query;
using kovrel::ui::MsgDlgType;

namespace {
const QString kNome = QStringLiteral("fSolicitacaoCompras");
const QString kTitulo = QStringLiteral("FENKWin");
// Name of the dynamic property on btPesq that holds the chosen key.
const char* const kTag = "Tag";
} // namespace

TfSolicitacaoCompras::TfSolicitacaoCompras(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfSolicitacaoCompras) {
    ui_->setupUi(this);
    rbItem = ui_->rbItem;
    rbServico = ui_->rbServico;
    eCodigo = ui_->eCodigo;
    eDescricao = ui_->eDescricao;
    eEvento = ui_->eEvento;
    btPesq = ui_->btPesq;
    btOK = ui_->btOK;
    btCancela = ui_->btCancela;
    neQtdade = ui_->neQtdade;
    dePrazo = ui_->dePrazo;
    mObs = ui_->mObs;
    neQtdade->setDecimals(2);

    // Both queries are created here and deleted in the destructor.
    qServicosEtapas = new Query(dmCompra->Conexao());
    qServicosEtapas->setName(QStringLiteral("qServicosEtapas"));
    // Only stages marked 'Externa' that belong to the current company are listed.
    qServicosEtapas->setSql(QStringLiteral(
        "select distinct EtapasEmpresa.Codigo, Etapas.Descricao, Etapas.Custo as Preco, "
        "Etapas.CodEtapa from Etapas, EtapasEmpresa where Etapas.Local = 'Externa' "
        "and EtapasEmpresa.CodEmpresa = :xCodEmpresa "
        "and EtapasEmpresa.CodEtapa = Etapas.CodEtapa"));
    qryAux = new Query(dmCompra->Conexao());
    qryAux->setName(QStringLiteral("qryAux"));
    // The longest lead time among the item's suppliers in the current company.
    qryAux->setSql(QStringLiteral("select max(leadtime) as leadtime from fornecedorie where "
                                  "codie = :xCodIE and codfamilia = :xCodFamilia "
                                  "and codempresa = :xCodEmpresa"));

    // toggled fires whether rbItem is checked or unchecked, so switching either way clears the
    // choice.
    connectChange(rbItem, &QRadioButton::toggled, [this] { TipoClick(); });
    connectHandler(btPesq, &QPushButton::clicked, [this] { btPesqClick(); });
    connectHandler(btOK, &QPushButton::clicked, [this] { btOKClick(); });
    setCancelButton(btCancela);
    bindModalResult(btCancela, kovrel::ui::mrCancel);
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfSolicitacaoCompras::~TfSolicitacaoCompras() {
    delete qServicosEtapas;
    delete qryAux;
}

int TfSolicitacaoCompras::Chave() const {
    // Gives 0 when no choice is made, because LimpaEscolha sets 0 and an unset Tag also converts
    // to 0.
    return btPesq->property(kTag).toInt();
}

void TfSolicitacaoCompras::DefineChave(int Chave) {
    btPesq->setProperty(kTag, Chave);
}

void TfSolicitacaoCompras::LimpaEscolha() {
    eCodigo->clear();
    DefineChave(0);
    eDescricao->clear();
}

void TfSolicitacaoCompras::formShow() {
    LimpaEscolha();
    neQtdade->setValue(0);
    eEvento->clear();
    mObs->clear();
    // The deadline goes back to today and the tooltip is cleared, so a lead time from an earlier
    // request does not carry over.
    PrazoMinimo_ = QDate::currentDate();
    dePrazo->setDate(PrazoMinimo_);
    dePrazo->setToolTip(QString());
    btPesq->setFocus();
}

void TfSolicitacaoCompras::TipoClick() {
    LimpaEscolha();
}

void TfSolicitacaoCompras::btPesqClick() {
    if (rbItem->isChecked())
        PesquisaItem();
    else
        PesquisaServico();
}

void TfSolicitacaoCompras::PesquisaItem() {
    const std::optional<TItemEstoqueEscolhido> item = PesquisaItemEstoqueAvulsa();
    if (!item)
        return;
    eCodigo->setText(item->CodIE);
    DefineChave(item->CodFamilia);
    eDescricao->setText(item->Descricao);
    qryAux->close();
    qryAux->paramByName(QStringLiteral("xCodIE")).setAsString(item->CodIE);
    qryAux->paramByName(QStringLiteral("xCodFamilia")).setAsInteger(item->CodFamilia);
    qryAux->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    qryAux->open();
    const qint64 dias = qryAux->fieldByName(QStringLiteral("LEADTIME"))->asInteger();
    qryAux->close();
    // With a lead time of 15 days the deadline becomes today plus 15 and the tooltip reads "Lead
    // time: 15 dias.". This is only a default: Valida accepts any date from today on.
    PrazoMinimo_ = QDate::currentDate().addDays(dias);
    dePrazo->setDate(PrazoMinimo_);
    dePrazo->setToolTip(dias > 0 ? QStringLiteral("Lead time: ") + QString::number(dias) +
                                       QStringLiteral(" dias.")
                                 : QString());
    neQtdade->setFocus();
}

void TfSolicitacaoCompras::PesquisaServico() {
    // The search frees itself when it closes.
    QPointer<TfPesqServicoEtapa> pesquisa = new TfPesqServicoEtapa;
    qServicosEtapas->close();
    qServicosEtapas->paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(EmpresaAtual()->CodEmpresa);
    qServicosEtapas->open();
    pesquisa->DefineServicos(qServicosEtapas);
    const int resultado = pesquisa->showModal();
    // The QPointer is null if the search deleted itself during showModal, so the services are
    // detached only while it still exists.
    if (pesquisa)
        pesquisa->DefineServicos(nullptr);
    if (resultado != kovrel::ui::mrOk || qServicosEtapas->isEmpty())
        return;
    // The query's current row is the one picked in the search.
    eCodigo->setText(qServicosEtapas->fieldByName(QStringLiteral("CODIGO"))->asString());
    DefineChave(
        static_cast<int>(qServicosEtapas->fieldByName(QStringLiteral("CODETAPA"))->asInteger()));
    eDescricao->setText(qServicosEtapas->fieldByName(QStringLiteral("DESCRICAO"))->asString());
    neQtdade->setFocus();
}

bool TfSolicitacaoCompras::Valida() {
    // The checks run in order: code, then quantity, then deadline. The first failure shows a
    // warning, focuses its field and stops.
    if (eCodigo->text().isEmpty()) {
        Mensagem(kNome, QStringLiteral("Informe o item/serviço!"), MsgDlgType::Warning, kTitulo, 2);
        btPesq->setFocus();
        return false;
    }
    // Zero and negative values fail, and so does NaN, since the comparison is negated.
    if (!(neQtdade->value() > 0)) {
        Mensagem(kNome, QStringLiteral("A quantidade deve ser maior que zero!"),
                 MsgDlgType::Warning, kTitulo, 3);
        neQtdade->setFocus();
        return false;
    }
    // Today itself is allowed.
    if (dePrazo->date() < QDate::currentDate()) {
        Mensagem(kNome, QStringLiteral("O prazo deve ser maior ou igual a hoje!"),
                 MsgDlgType::Warning, kTitulo, 4);
        dePrazo->setFocus();
        return false;
    }
    return true;
}

void TfSolicitacaoCompras::IncluiSolicitacao() {
    kovrel::db::StoredProc sp(dmCompra->Conexao(), QStringLiteral("C_INCLUI_PROGCOMPRAS_MANUAL"));
    const auto param = [&sp](const char* nome) -> kovrel::db::Param& {
        return sp.paramByName(QString::fromLatin1(nome));
    };
    param("XCODEMPRESA").setAsInteger(EmpresaAtual()->CodEmpresa);
    // For a service this carries the stage code, not a family.
    param("XCODFAMILIA").setAsInteger(Chave());
    param("XCODIGO").setAsString(eCodigo->text());
    param("XQTDADE").setAsFloat(neQtdade->value());
    param("XPRAZO").setAsDate(dePrazo->date());
    param("XOBS").setAsString(mObs->toPlainText());
    param("XDESCEVENTO").setAsString(eEvento->text());
    param("XCODUSUARIO").setAsInteger(UsuarioLogado->CodUsuario);
    // XTIPO tells the procedure which of the two kinds the code and key refer to.
    param("XTIPO").setAsString(rbItem->isChecked() ? QStringLiteral("Item")
                                                   : QStringLiteral("Serviço"));
    // Committed before the success is told; a failure leaves nothing.
    EmTransacao([&sp] { sp.execProc(); });
    Mensagem(kNome, QStringLiteral("Operação realizada com sucesso!"), MsgDlgType::Information,
             kTitulo, 1);
}

void TfSolicitacaoCompras::btOKClick() {
    if (!Valida())
        return;
    // An error raised by the insert is reported through TrataErro. In both cases the dialog then
    // closes with mrOk.
    try {
        IncluiSolicitacao();
    } catch (const kovrel::Exception& e) {
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
    }
    setModalResult(kovrel::ui::mrOk);
}
