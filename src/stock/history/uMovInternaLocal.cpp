/*
 * Shows the internal moves into and out of one storage location in two grids over a period, for
 * the current company. The location combo lists the company's locations from a shared query. A
 * change of location or of the date window reopens both lists with the same parameters. Activation
 * applies the quantity formats, resets the dates, reloads the locations while keeping the choice,
 * and opens the lists once.
 */
#include "stock/history/uMovInternaLocal.h"

#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/formats/quantidadesestoque.h"
#include "stock/history/janeladatas.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"
#include "ui_uMovInternaLocal.h"

#include <QCheckBox>
#include <QDateEdit>

using kovrel::db::Query;
using kovrel::ui::GridColumn;

namespace {

const QString kNome = QStringLiteral("fMovInternaLocal");

// With no current company the company code is 0.
qint64 Empresa() {
    return EmpresaAtual() ? EmpresaAtual()->CodEmpresa : 0;
}

// Dates, codes, places and quantities without a width of their own: each takes
// its title and the values shown, so neither is cut.
QList<GridColumn> Colunas(const char* Outro, const char* TituloOutro) {
    // Only the last column differs between the grids: where the moves came from or where they
    // went.
    return {GridColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data & Hora")),
            GridColumn(QStringLiteral("CODIE"), QStringLiteral("Código do Item")),
            GridColumn(QStringLiteral("FAMILIA"), QStringLiteral("Família")),
            GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 180),
            GridColumn(QStringLiteral("QTDADE"), QStringLiteral("Quantidade")),
            GridColumn(QString::fromLatin1(Outro), QString::fromUtf8(TituloOutro))};
}

} // namespace

TfMovInternaLocal::TfMovInternaLocal(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfMovInternaLocal) {
    ui_->setupUi(this);
    dblcbLocalArmazenamento = ui_->dblcbLocalArmazenamento;
    dtpDataInicial = ui_->dtpDataInicial;
    dtpDataFinal = ui_->dtpDataFinal;
    cbDatas = ui_->cbDatas;
    dbgDe = ui_->dbgDe;
    DbgPara = ui_->DbgPara;
    btFechar = ui_->btFechar;

    // The combo's key is CODARMAZENAMENTO; it shows each location's CODIGO.
    dblcbLocalArmazenamento->setListSource(dmEstoqueSQL->qLocalArmazenamento);
    dblcbLocalArmazenamento->setKeyField(QStringLiteral("CODARMAZENAMENTO"));
    dblcbLocalArmazenamento->setListField(QStringLiteral("CODIGO"));
    dbgDe->setColumns(Colunas("ORIGEM", "Origem"));
    DbgPara->setColumns(Colunas("DESTINO", "Destino"));
    dbgDe->setDataset(dmEstoqueSQL->qArmazenamentoEntrada);
    DbgPara->setDataset(dmEstoqueSQL->qArmazenamentoSaida);
    for (kovrel::ui::TDBGrid3D* g : {dbgDe, DbgPara})
        g->setReadOnly(true);

    Datas_ = std::make_unique<TJanelaDatas>(
        *this, *dtpDataInicial, *dtpDataFinal, *cbDatas, [this] { AbreListas(); },
        [this] { FormActivate(); });
    // Choosing another location reopens both lists.
    connectChange(dblcbLocalArmazenamento, &kovrel::ui::LookupCombo::keyValueChanged,
                  [this] { AbreListas(); });
    connectHandler(btFechar, &QPushButton::clicked, [this] { close(); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

// The combo and both grids are unbound from the shared queries, and the two move queries are left
// closed.
TfMovInternaLocal::~TfMovInternaLocal() {
    dblcbLocalArmazenamento->setListSource(nullptr);
    dbgDe->setDataset(nullptr);
    DbgPara->setDataset(nullptr);
    dmEstoqueSQL->qArmazenamentoEntrada->close();
    dmEstoqueSQL->qArmazenamentoSaida->close();
}

void TfMovInternaLocal::RecebeLocal(int CodArmazenamento) {
    // The loading scope keeps the key change from reopening the lists; the activation on show
    // opens them with this location.
    LoadingScope carga(*this);
    CarregaListaLocais();
    dblcbLocalArmazenamento->setKeyValue(CodArmazenamento);
}

void TfMovInternaLocal::formShow() {
    FormActivate();
}

void TfMovInternaLocal::FormActivate() {
    // The formats come before any list opens; the dates are reset before the lists read the
    // period.
    FormataQuantidadesEstoque();
    Datas_->Reinicia();
    CarregaListaLocais();
    AbreListas();
}

void TfMovInternaLocal::CarregaListaLocais() {
    LoadingScope carga(*this);
    Query& q = *dmEstoqueSQL->qLocalArmazenamento;
    // The choice is read before the query closes, so it survives the reload.
    const QVariant escolhido = dblcbLocalArmazenamento->keyValue();
    q.close();
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(Empresa());
    q.open();
    if (escolhido.isValid() && !escolhido.isNull())
        dblcbLocalArmazenamento->setKeyValue(escolhido);
    // With no choice, or a choice that no longer shows text, the first location is taken; with no
    // locations the combo stays empty.
    if (dblcbLocalArmazenamento->text().isEmpty() && !q.isEmpty()) {
        q.first();
        dblcbLocalArmazenamento->setKeyValue(
            q.fieldByName(QStringLiteral("CODARMAZENAMENTO"))->value());
    }
}

void TfMovInternaLocal::AbreListas() {
    const TPeriodo p = Datas_->Periodo();
    const QVariant local = dblcbLocalArmazenamento->keyValue();
    for (Query* q : {dmEstoqueSQL->qArmazenamentoEntrada, dmEstoqueSQL->qArmazenamentoSaida}) {
        q->close();
        q->paramByName(QStringLiteral("xdatainicial")).setAsDateTime(p.Inicial);
        q->paramByName(QStringLiteral("xdatafinal")).setAsDateTime(p.Final);
        q->paramByName(QStringLiteral("xcodempresa")).setAsInteger(Empresa());
        q->paramByName(QStringLiteral("xcodarmazenamento"))
            .setAsInteger(local.isValid() && !local.isNull() ? local.toInt() : 0);
        q->open();
    }
}

void MostraMovInternaLocal(int CodArmazenamento) {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // An open screen of this name is reused and not freed; otherwise a new one is owned here and
    // freed when showModal returns.
    auto* tela = aplicacao.forms().find<TfMovInternaLocal>(kNome);
    std::unique_ptr<TfMovInternaLocal> dono;
    if (!tela) {
        dono = std::make_unique<TfMovInternaLocal>();
        tela = dono.get();
    }
    tela->RecebeLocal(CodArmazenamento);
    tela->showModal();
}
