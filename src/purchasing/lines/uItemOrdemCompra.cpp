/*
 * A modal dialog for choosing a stock item that the order's supplier delivers and proposing its
 * line values. rbCodigoClick reopens the shared list query for the company and the supplier. Each
 * row change then reloads IPI, ICMS, price, suggested quantity, available stock, unit and minimum
 * through stored procedures, and after that recomputes the unit price and the ICMS tax
 * substitution. Changing the gross price, discount or quantity recomputes the unit price, and
 * changing the tax inputs recomputes the substitution. Recebe has to be called before the dialog
 * is shown, and OK is refused when the supplier has no positive coefficient for the item.
 */
#include "purchasing/lines/uItemOrdemCompra.h"

#include "datamodules/dmCompraSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/configsistema.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "purchasing/lines/ccprojetolinha.h"
#include "purchasing/lines/comumlinha.h"
#include "purchasing/lines/precoslinha.h"
#include "purchasing/quotation/formatocasas.h"
#include "purchasing/tax/uSubstituicaoTributaria.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui_uItemOrdemCompra.h"

using kovrel::db::Query;
using kovrel::db::StoredProc;
using kovrel::purchasing::procedimentoERP;
using kovrel::ui::TNumEdit;

namespace {

// This is both the form's name and the owner of its messages.
const QString kNome = QStringLiteral("fItemOrdemCompra");

// Lists the company's items that this supplier delivers, matched on both code and family, leaving
// out items with status 'S'. There is no ORDER BY here because rbCodigoClick appends one, and the
// trailing space keeps that clause apart.
const char* const kItens =
    "select IE.CodIE,IE.Descricao,IE.CodFamilia,EmpresaIE.Tipo, EmpresaIE.QtdadeMinSTQ,"
    "FornecedorIE.UnidadeEntrada, EmpresaIE.CodMoeda from IE,EmpresaIE,FornecedorIE "
    "where EmpresaIE.CodEmpresa = :xCodEmpresa and EmpresaIE.CodIE = IE.CodIE "
    "and EmpresaIE.CodIE = FornecedorIE.CodIE and EmpresaIE.CodFamilia = IE.CodFamilia "
    "and EmpresaIE.CodFamilia = FornecedorIE.CodFamilia "
    "and FornecedorIE.CodPessoa = :xCodFornecedor and FornecedorIE.CodEmpresa = :xCodEmpresa "
    "  and IE.Status <> 'S' ";

} // namespace

TfItemOrdemCompra::TfItemOrdemCompra(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfItemOrdemCompra) {
    Ui::TfItemOrdemCompra& u = *ui_;
    u.setupUi(this);
    // The list query belongs to the data module and is not owned here, while qFornecedorIE is
    // owned by the dialog.
    qItensCompras = dmCompraSQL->FindComponent<Query>(QStringLiteral("qItensCompras"));
    qFornecedorIE = std::make_unique<Query>(dmCompraSQL->Conexao());
    qFornecedorIE->setSql(QStringLiteral(
        "select PRECO as PRECOUNIT, CODMOEDA from fornecedorIE where codEmpresa = :xCodEmpresa "
        "and codPessoa = :xCodPessoa_Fornecedor and codIE = :xCodIE "
        "and codFamilia = :xCodFamilia"));
    // TCCProjetoLinha takes the form as its QObject parent, so it is deleted along with the form.
    cc_ = new TCCProjetoLinha(*this, u.edCCProjeto, u.btCCProjeto);

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);

    // Both order buttons rerun rbCodigoClick, which reads which one is checked.
    kovrel::purchasing::preparaLista(*this, *u.dgItensDescricao, *u.lookLoc, qItensCompras,
                                     QStringLiteral("CODIE"), 420, u.rbCodigo, u.rbDescricao,
                                     [this] { rbCodigoClick(); });
    setCancelButton(u.btCancelar);
    bindModalResult(u.btCancelar, kovrel::ui::mrCancel);
    connectHandler(u.btOk, &QPushButton::clicked, [this] { btOkClick(); });
    // Moving in the list loads the row's data; a failure keeps the fields.
    connectChange(u.dgItensDescricao, &kovrel::ui::TDBGrid3D::currentRowChanged, [this] {
        try {
            CarregaDadosItem();
        } catch (const std::exception&) {
        }
    });
    // The discount is the whole line's: the unit price follows the
    // quantity as well.
    for (TNumEdit* e : {u.neValorBruto, u.neDesconto, u.neQtdadeItem})
        connectChange(e, &TNumEdit::valueChanged, [this] { AtualizaPreco(); });
    for (TNumEdit* e : {u.neValorUnitarioItem, u.neIPIItem, u.neICMSItem, u.neICMSST, u.neBCICMSST})
        connectChange(e, &TNumEdit::valueChanged, [this] { CalculaICMSST(); });

    // The three price edits share the price-decimals setting, while the quantity edit uses its own
    // setting.
    const int casasPreco = kovrel::purchasing::casasDecimais(ConfigSistema->CasasDecimaisPreco);
    for (TNumEdit* e : {u.neValorUnitarioItem, u.neValorBruto, u.neDesconto})
        e->setDecimals(casasPreco);
    u.neQtdadeItem->setDecimals(
        kovrel::purchasing::casasDecimais(ConfigSistema->CasasDecimaisQtdade));
}

TfItemOrdemCompra::~TfItemOrdemCompra() {
    // The list query outlives this dialog, so the grid and the search are detached from it before
    // the widgets go.
    ui_->dgItensDescricao->setDataset(nullptr);
    ui_->lookLoc->setDataset(nullptr);
}

void TfItemOrdemCompra::Recebe(const TOrdemCompra* Ordem, int CodMoedaOrdem,
                               const QString& PrazoFinanceiro) {
    // The pointer is kept but not owned, and a null Ordem turns the ICMS ST calculation off.
    Ordem_ = Ordem;
    CodMoedaOrdem_ = CodMoedaOrdem;
    PrazoFinanceiro_ = PrazoFinanceiro;
}

int TfItemOrdemCompra::CodFornecedor() const {
    // The supplier code is 0 when no order was handed over.
    return Ordem_ ? Ordem_->CodFornecedor : 0;
}
int TfItemOrdemCompra::CodEmpresa() const {
    return EmpresaAtual()->CodEmpresa;
}
QString TfItemOrdemCompra::CodIE() const {
    // This and CodFamilia read the current row, so they are valid only while the list is open with
    // a row.
    return qItensCompras->fieldByName(QStringLiteral("CODIE"))->asString();
}
int TfItemOrdemCompra::CodFamilia() const {
    return int(qItensCompras->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
}

void TfItemOrdemCompra::rbCodigoClick() {
    const bool porCodigo = ui_->rbCodigo->isChecked();
    qItensCompras->close();
    // The SQL is rebuilt on every call, and the parameters are set after setSql so they apply to
    // the new text. The search field then follows the order, code or description.
    qItensCompras->setSql(QString::fromLatin1(kItens) +
                          (porCodigo ? QStringLiteral("Order By IE.CodIE ")
                                     : QStringLiteral("Order By IE.Descricao ")));
    qItensCompras->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa());
    qItensCompras->paramByName(QStringLiteral("xCodFornecedor")).setAsInteger(CodFornecedor());
    qItensCompras->open();
    ui_->lookLoc->setFieldName(porCodigo ? QStringLiteral("CodIE") : QStringLiteral("Descricao"));
}

void TfItemOrdemCompra::formShow() {
    FormActivate();
}

// A failure here reaches the application's handler: the user sees why the
// item shows no data.
void TfItemOrdemCompra::FormActivate() {
    // The fields are cleared first, so an empty list still shows zeroed values and the default
    // date.
    LimpaCampos();
    CarregaDadosItem();
}

void TfItemOrdemCompra::LimpaCampos() {
    LoadingScope carga(*this);
    Ui::TfItemOrdemCompra& u = *ui_;
    for (TNumEdit* e :
         {u.neQtdadeItem, u.neValorUnitarioItem, u.neDesconto, u.neIPIItem, u.neICMSItem})
        e->setValue(0);
    cc_->Limpa();
    u.edUnidade->clear();
    kovrel::purchasing::definePrazo(*u.dePrazo, PrazoFinanceiro_);
}

QString TfItemOrdemCompra::EstadoFornecedor() const {
    // This runs the procedure on every call; both the ICMS load and each ICMS ST recompute ask for
    // the supplier's state again.
    const auto sp = procedimentoERP("CAD_ACHAPESSOACODIGO");
    sp->paramByName(QStringLiteral("xCodigo")).setAsInteger(CodFornecedor());
    sp->execProc();
    return sp->paramByName(QStringLiteral("xEstado")).asString();
}

double TfItemOrdemCompra::Coeficiente() const {
    const auto sp = procedimentoERP("VERIFICACOEFICIENTE");
    sp->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa());
    sp->paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia());
    sp->paramByName(QStringLiteral("xCodIE")).setAsString(CodIE());
    sp->paramByName(QStringLiteral("xCodFornecedor")).setAsInteger(CodFornecedor());
    sp->execProc();
    return sp->paramByName(QStringLiteral("xCoeficiente")).asFloat();
}

void TfItemOrdemCompra::CarregaDadosItem() {
    // With no row, the fields keep whatever LimpaCampos or the last load left in them.
    if (!qItensCompras->active() || qItensCompras->isEmpty())
        return;
    Ui::TfItemOrdemCompra& u = *ui_;
    {
        LoadingScope carga(*this);
        const auto ipi = procedimentoERP("C_BUSCAIPIULTCOMPRA");
        ipi->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa());
        ipi->paramByName(QStringLiteral("XCODIE")).setAsString(CodIE());
        ipi->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(CodFamilia());
        ipi->paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(CodFornecedor());
        ipi->execProc();
        u.neIPIItem->setValue(ipi->paramByName(QStringLiteral("XIPI")).asFloat());

        const auto icms = procedimentoERP("V_ACHA_ICMS");
        icms->paramByName(QStringLiteral("xOrigem1")).setAsString(EstadoFornecedor());
        icms->paramByName(QStringLiteral("xDestino1"))
            .setAsString(kovrel::host::readHostText(EmpresaAtual()->Estado));
        icms->execProc();
        u.neICMSItem->setValue(icms->paramByName(QStringLiteral("xResultado")).asFloat());

        const double coeficiente = Coeficiente();
        // The price comes scaled by 10,000; for example, 12345 is shown as 1.2345.
        u.neValorBruto->setValue(double(PrecoItemConvertido()) / 10000.0);

        // Without a coefficient there is nothing to divide by: no
        // suggestion, and OK refuses the line.
        const double sugerida =
            kovrel::purchasing::qtdadeSugerida(
                kovrel::purchasing::qtdadeComprar(CodEmpresa(), CodIE(), CodFamilia(), "ITEM"),
                coeficiente)
                .value_or(0);
        u.neQtdadeItem->setValue(sugerida);

        const auto estoque = procedimentoERP("CAD_BUSCAQTDADESTQ_ITEM");
        estoque->paramByName(QStringLiteral("xCodIE")).setAsString(CodIE());
        estoque->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa());
        estoque->paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia());
        // Available stock is asked for with the suggested quantity as the amount requested.
        estoque->paramByName(QStringLiteral("xQtdadePedida")).setAsFloat(sugerida);
        estoque->execProc();
        u.neQtdadeDisponivel->setValue(
            estoque->paramByName(QStringLiteral("xQtdadeDisponivel")).asFloat());

        u.edUnidade->setText(
            qItensCompras->fieldByName(QStringLiteral("UNIDADEENTRADA"))->asString());
        u.neQtdadeMinima->setValue(
            qItensCompras->fieldByName(QStringLiteral("QTDADEMINSTQ"))->asFloat());
    }
    // What the edits' change handlers do after a load.
    AtualizaPreco();
}

// When PrecoPeloFornecedor is 1, the supplier's own price and currency are used; when the supplier
// has no row for the item, the price is 0 in the order's currency. Otherwise the last purchase
// price is used, in the currency of the list row. The price is fixed to four decimals, and a
// foreign price is converted from that fixed value and fixed again. For example, 2.5 becomes
// 25000; if the conversion returns 12.5, the result is 125000.
std::int64_t TfItemOrdemCompra::PrecoItemConvertido() {
    double preco = 0;
    int moeda = CodMoedaOrdem_;
    if (ConfigSistema->PrecoPeloFornecedor == 1) {
        Query& q = *qFornecedorIE;
        q.close();
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa());
        q.paramByName(QStringLiteral("xCodPessoa_Fornecedor")).setAsInteger(CodFornecedor());
        q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE());
        q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia());
        q.open();
        if (!q.eof()) {
            preco = q.fieldByName(QStringLiteral("PRECOUNIT"))->asFloat();
            moeda = int(q.fieldByName(QStringLiteral("CODMOEDA"))->asInteger());
        }
        // Closing after the read lets the next call's parameters take effect when the query is
        // opened again.
        q.close();
    } else {
        const auto sp = procedimentoERP("VERIFICAPRECOULTCOMPRA");
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa());
        sp->paramByName(QStringLiteral("XCODIE")).setAsString(CodIE());
        sp->paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(CodFamilia());
        sp->execProc();
        preco = sp->paramByName(QStringLiteral("XPRECOULTCOMPRA")).asFloat();
        moeda = int(qItensCompras->fieldByName(QStringLiteral("CODMOEDA"))->asInteger());
    }
    const std::int64_t escalado = kovrel::purchasing::escalaPreco(preco);
    if (moeda == CodMoedaOrdem_)
        return escalado;
    return kovrel::purchasing::escalaPreco(
        kovrel::purchasing::valorConvertido(moeda, CodMoedaOrdem_, double(escalado) / 10000.0));
}

void TfItemOrdemCompra::AtualizaPreco() {
    Ui::TfItemOrdemCompra& u = *ui_;
    // For example, gross 10 with a line discount of 5 over quantity 10 gives 9.5. With no discount
    // the unit price is the gross price, and with quantity 0 the current unit price is kept.
    u.neValorUnitarioItem->setValue(
        kovrel::purchasing::precoUnitario(u.neValorBruto->value(), u.neDesconto->value(),
                                          u.neQtdadeItem->value(), u.neValorUnitarioItem->value()));
    CalculaICMSST();
}

// Runs on every change of the values it reads; a failure keeps the fields.
void TfItemOrdemCompra::CalculaICMSST() {
    // Nothing is computed without an order or a current row.
    if (!Ordem_ || !qItensCompras->active() || qItensCompras->isEmpty())
        return;
    Ui::TfItemOrdemCompra& u = *ui_;
    try {
        // The fixed texts and zeros are passed as they stand. The base edit then takes
        // BaseCalculoST as it is after the call.
        const long double valor = CalculaSubstituicaoTributaria(
            CodFornecedor(), QStringLiteral("Não"), CodIE(), u.neValorUnitarioItem->value(),
            CodFamilia(), CodEmpresa(), EstadoFornecedor(),
            kovrel::host::readHostText(EmpresaAtual()->Estado), 0, u.neQtdadeItem->value(),
            u.neIPIItem->value(), u.neICMSItem->value(), 0, QStringLiteral("Sim"), 0, 0);
        LoadingScope carga(*this);
        u.neICMSST->setValue(double(valor));
        u.neBCICMSST->setValue(double(BaseCalculoST));
    } catch (const std::exception&) {
    }
}

void TfItemOrdemCompra::btOkClick() {
    // The cost-centre check of leaving the edit comes first.
    if (cc_->Pendente())
        cc_->edCCProjetoExit();
    // The coefficient is checked only when a row is current, so an empty list lets OK through; the
    // message goes out as number 4.
    if (qItensCompras->active() && !qItensCompras->isEmpty() && Coeficiente() <= 0) {
        Mensagem(kNome,
                 QStringLiteral("O fornecedor não tem coeficiente de compra para este item."
                                "<enter>Cadastre o coeficiente antes de incluí-lo na ordem."),
                 kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"), 4);
        return;
    }
    // Closing with mrOk tells the caller to read the current row and the edits.
    setModalResult(kovrel::ui::mrOk);
}
