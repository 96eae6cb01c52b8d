/*
 * Builds the dialog that picks an external service stage for a purchase-order line and fills its
 * quantity, unit price, unit and date. Recebe stores the company, supplier, currency and financial
 * deadline. When the form is shown, FormActivate clears the edits, rbCodigoClick reopens qServicos
 * of dmCompraSQL with those codes in the chosen order, and CarregaDadosServico copies the current
 * stage into the edits; it runs again on every grid row change. OK first settles a pending
 * cost-centre edit on the TCCProjetoLinha helper, then closes with mrOk.
 */
#include "purchasing/lines/uServicoOrdem.h"

#include "datamodules/dmCompraSQL.h"
#include "db/query.h"
#include "purchasing/lines/ccprojetolinha.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/lines/precoslinha.h"
#include "purchasing/quotation/formatocasas.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui_uServicoOrdem.h"

using kovrel::db::Query;
using kovrel::ui::TNumEdit;

namespace {

// The supplier's external stages in the company; the stage's code is the
// company's (EtapasEmpresa.Codigo).
const char* const kEtapas =
    "select distinct EtapasEmpresa.Codigo, Etapas.Descricao, Etapas.Custo as Preco, "
    "Etapas.Unidade, Etapas.CodEtapa from Etapas, FornecedorEtapa,EtapasEmpresa  "
    "where Etapas.Local = 'Externa' and Etapas.CodEtapa = FornecedorEtapa.CodEtapa "
    "and FornecedorEtapa.CodPessoa = :xCodFornecedor and  FornecedorEtapa.CodEmpresa = "
    ":xCodEmpresa and EtapasEmpresa.CodEmpresa = FornecedorEtapa.CodEmpresa "
    "and EtapasEmpresa.CodEtapa = Etapas.CodEtapa ";

} // namespace

TfServicoOrdem::TfServicoOrdem(QWidget* parent)
    : Form(QStringLiteral("fServicoOrdem"), parent), ui_(new Ui::TfServicoOrdem) {
    Ui::TfServicoOrdem& u = *ui_;
    u.setupUi(this);
    // This is the same dmCompraSQL query that TfPesqServicoEtapa binds by default; rbCodigoClick
    // replaces its SQL every time it runs.
    qServicos = dmCompraSQL->FindComponent<Query>(QStringLiteral("qServicos"));
    cc_ = new TCCProjetoLinha(*this, u.edCCProjeto, u.btCCProjeto);

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);

    kovrel::purchasing::preparaLista(*this, *u.dgServicos, *u.lookLoc, qServicos,
                                     QStringLiteral("CODIGO"), 380, u.rbCodigo, u.rbDescricao,
                                     [this] { rbCodigoClick(); });
    setCancelButton(u.btCancelar);
    bindModalResult(u.btCancelar, kovrel::ui::mrCancel);
    connectHandler(u.btOk, &QPushButton::clicked, [this] { btOkClick(); });
    // Exceptions from loading a row are dropped here, so a failed load leaves the edits at their
    // previous values and the grid stays usable.
    connectChange(u.dgServicos, &kovrel::ui::TDBGrid3D::currentRowChanged, [this] {
        try {
            CarregaDadosServico();
        } catch (const std::exception&) {
        }
    });
    // The price and quantity edits take the decimal places configured for prices and for
    // quantities.
    u.neValorUnitarioItem->setDecimals(
        kovrel::purchasing::casasDecimais(ConfigSistema->CasasDecimaisPreco));
    u.neQtdadePedidaItem->setDecimals(
        kovrel::purchasing::casasDecimais(ConfigSistema->CasasDecimaisQtdade));
}

TfServicoOrdem::~TfServicoOrdem() {
    ui_->dgServicos->setDataset(nullptr);
    ui_->lookLoc->setDataset(nullptr);
}

void TfServicoOrdem::Recebe(int CodEmpresa, int CodFornecedor, int CodMoedaOrdem,
                            const QString& PrazoFinanceiro) {
    CodEmpresa_ = CodEmpresa;
    CodFornecedor_ = CodFornecedor;
    CodMoedaOrdem_ = CodMoedaOrdem;
    PrazoFinanceiro_ = PrazoFinanceiro;
}

void TfServicoOrdem::rbCodigoClick() {
    const bool porCodigo = ui_->rbCodigo->isChecked();
    // The order is required: close before setSql, and bind the parameters only after setSql, since
    // they come from the new SQL text.
    qServicos->close();
    qServicos->setSql(QString::fromLatin1(kEtapas) + (porCodigo
                                                          ? QStringLiteral("Order By CODIGO ")
                                                          : QStringLiteral("Order By DESCRICAO ")));
    qServicos->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa_);
    qServicos->paramByName(QStringLiteral("xCodFornecedor")).setAsInteger(CodFornecedor_);
    qServicos->open();
    qServicos->first();
    // The lookup searches the column the list is ordered by.
    ui_->lookLoc->setFieldName(porCodigo ? QStringLiteral("CODIGO") : QStringLiteral("DESCRICAO"));
}

void TfServicoOrdem::formShow() {
    // Every showing resets the form through FormActivate.
    FormActivate();
}

void TfServicoOrdem::FormActivate() {
    // Fields are cleared before the query is reopened and then filled from the first stage, so a
    // supplier with no stages leaves them cleared.
    LimpaCampos();
    rbCodigoClick();
    CarregaDadosServico();
}

void TfServicoOrdem::LimpaCampos() {
    LoadingScope carga(*this);
    Ui::TfServicoOrdem& u = *ui_;
    for (TNumEdit* e : {u.neQtdadePedidaItem, u.neValorUnitarioItem, u.neIPIItem, u.neICMSItem})
        e->setValue(0);
    cc_->Limpa();
    // The date edit is set from the financial deadline received in Recebe.
    kovrel::purchasing::definePrazo(*u.deData, PrazoFinanceiro_);
}

void TfServicoOrdem::CarregaDadosServico() {
    // With no open, non-empty query there is no stage to read, and the edits stay as they are.
    if (!qServicos->active() || qServicos->isEmpty())
        return;
    LoadingScope carga(*this);
    Ui::TfServicoOrdem& u = *ui_;
    const double preco = double(kovrel::purchasing::escalaPreco(
                             qServicos->fieldByName(QStringLiteral("PRECO"))->asFloat())) /
                         10000.0;
    // The stage's cost is in reais; the converted price is taken as the
    // conversion gives it.
    u.neValorUnitarioItem->setValue(
        CodMoedaOrdem_ == 1 ? preco
                            : kovrel::purchasing::valorConvertido(1, CodMoedaOrdem_, preco));
    const QString codigo = qServicos->fieldByName(QStringLiteral("CODIGO"))->asString();
    u.neQtdadePedidaItem->setValue(
        kovrel::purchasing::qtdadeComprar(CodEmpresa_, codigo, 0, "SERV"));
    // The unit shown is the stage's unit from the query.
    u.edUnidade->setText(qServicos->fieldByName(QStringLiteral("UNIDADE"))->asString());
}

void TfServicoOrdem::btOkClick() {
    // The cost-centre check of leaving the edit comes first.
    if (cc_->Pendente())
        cc_->edCCProjetoExit();
    setModalResult(kovrel::ui::mrOk);
}
