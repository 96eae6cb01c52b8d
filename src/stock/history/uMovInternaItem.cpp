/*
 * Shows one item's internal stock moves and its quantity per storage location in a modal screen.
 * The item lives in file-level variables set by RecebeItemInterno, so every instance and the
 * static accessors share it. A refresh reads the header, reopens the per-location query and then,
 * through ch1Click, rebuilds and reopens the moves query with the date window's period. Previous
 * and next step the shared item list and refresh. Both grids show data-module queries that outlive
 * the screen, so the destructor detaches and closes them.
 */
#include "stock/history/uMovInternaItem.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/formats/quantidadesestoque.h"
#include "stock/history/janeladatas.h"
#include "stock/history/sqlmovinterna.h"
#include "stock/history/transferenciaitem.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui_uMovInternaItem.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

using kovrel::db::Query;
using kovrel::ui::GridColumn;

namespace {

// The form's name, used both to build the form and to find an open instance in
// MostraMovInternaItem.
const QString kNome = QStringLiteral("fMovInternaItem");

// The item of every instance.
QString gCodIE;
int gCodFamilia = 0;
int gCodEmpresa = 0;

} // namespace

// Only stores the item; nothing reloads until the next refresh.
void TfMovInternaItem::RecebeItemInterno(int CodFamilia, int CodEmpresa, const QString& CodIE) {
    gCodFamilia = CodFamilia;
    gCodEmpresa = CodEmpresa;
    gCodIE = CodIE;
}
QString TfMovInternaItem::CodIE() {
    return gCodIE;
}
int TfMovInternaItem::CodFamilia() {
    return gCodFamilia;
}
int TfMovInternaItem::CodEmpresa() {
    return gCodEmpresa;
}

TfMovInternaItem::TfMovInternaItem(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfMovInternaItem) {
    ui_->setupUi(this);
    LCodigo = ui_->LCodigo;
    LDescricao = ui_->LDescricao;
    lquantidade = ui_->lquantidade;
    dtpDataInicial = ui_->dtpDataInicial;
    dtpDataFinal = ui_->dtpDataFinal;
    cbDatas = ui_->cbDatas;
    cbQtdadeLocal = ui_->cbQtdadeLocal;
    ch1 = ui_->ch1;
    dbgHistorico = ui_->dbgHistorico;
    dbgQtdadeLocal = ui_->dbgQtdadeLocal;
    PQuantidadeLocal = ui_->PQuantidadeLocal;
    Splitter1 = ui_->Splitter1;
    sb_anterior = ui_->sb_anterior;
    sb_proximo = ui_->sb_proximo;
    sb_fechar = ui_->sb_fechar;

    // Dates, codes, places and quantities without a width of their own: each
    // takes its title and the values shown, so neither is cut.
    dbgHistorico->setColumns(
        {GridColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data & Hora")),
         GridColumn(QStringLiteral("ORIGEM"), QStringLiteral("Local Origem")),
         GridColumn(QStringLiteral("DESTINO"), QStringLiteral("Local Destino")),
         GridColumn(QStringLiteral("QTDADE"), QStringLiteral("Quantidade")),
         GridColumn(QStringLiteral("USERNAME"), QStringLiteral("Usuário")),
         GridColumn(QStringLiteral("OBS"), QStringLiteral("Observações"), 200)});
    dbgQtdadeLocal->setColumns(
        {GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código")),
         GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200),
         GridColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade")),
         GridColumn(QStringLiteral("DISPONIVEL"), QStringLiteral("Disponível"))});
    dbgHistorico->setDataset(dmEstoqueSQL->qMovstqInterna);
    dbgQtdadeLocal->setDataset(dmEstoqueSQL->qQuantidadeItemLocal);
    // Both grids are for reading only.
    for (kovrel::ui::TDBGrid3D* g : {dbgHistorico, dbgQtdadeLocal})
        g->setReadOnly(true);

    popQtdadeLocal = new QMenu(this);
    popQtdadeLocal->setObjectName(QStringLiteral("popQtdadeLocal"));
    Transferncia1 = popQtdadeLocal->addAction(QStringLiteral("&Transferência Interna"));
    Transferncia1->setObjectName(QStringLiteral("Transferncia1"));
    dbgQtdadeLocal->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a point in the grid's viewport, which is mapped to screen coordinates for
    // the popup.
    connectHandler(dbgQtdadeLocal, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        popQtdadeLocal->popup(dbgQtdadeLocal->viewport()->mapToGlobal(p));
    });
    // The permission is read each time the menu opens, so a level change is seen without reopening
    // the screen.
    connectHandler(popQtdadeLocal, &QMenu::aboutToShow, [this] { popQtdadeLocalPopup(); });
    connectHandler(Transferncia1, &QAction::triggered, [this] { Transferncia1Click(); });

    // A date change refreshes the whole item; an inverted window runs a full activation.
    Datas_ = std::make_unique<TJanelaDatas>(
        *this, *dtpDataInicial, *dtpDataFinal, *cbDatas, [this] { AtualizaItemInterno(); },
        [this] { FormActivate(); });
    connectChange(ch1, &QCheckBox::clicked, [this] { ch1Click(); });
    connectChange(cbQtdadeLocal, &QCheckBox::clicked, [this] { cbQtdadeLocalClick(); });
    connectHandler(sb_anterior, &QToolButton::clicked, [this] { sb_anteriorClick(); });
    connectHandler(sb_proximo, &QToolButton::clicked, [this] { sb_proximoClick(); });
    connectHandler(sb_fechar, &QToolButton::clicked, [this] { close(); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

// The grids are unbound before the shared queries close, and the queries are left closed for the
// next screen that opens them.
TfMovInternaItem::~TfMovInternaItem() {
    dbgHistorico->setDataset(nullptr);
    dbgQtdadeLocal->setDataset(nullptr);
    dmEstoqueSQL->qMovstqInterna->close();
    dmEstoqueSQL->qQuantidadeItemLocal->close();
}

void TfMovInternaItem::formShow() {
    FormActivate();
}

// The reset runs without refreshing, and the formats are applied before the queries open, so the
// one refresh at the end opens everything once.
void TfMovInternaItem::FormActivate() {
    Datas_->Reinicia();
    FormataQuantidadesEstoque();
    AtualizaItemInterno();
}

void TfMovInternaItem::MostraCabecalho() {
    // The header shows the screen's own item, wherever the item list is,
    // read again at each refresh: a transfer changes its quantity, which
    // the item list keeps from when it was opened.
    Query q(dmDados->Conexao());
    q.setSql(QStringLiteral(
        "select IE.Descricao as Item, f_busca_qtdade_locais_disp(IE.CodIE, IE.CodFamilia, "
        ":xCodEmpresa) as QtdadeStq from IE where IE.CodIE = :xCodIE and IE.CodFamilia = "
        ":xCodFamilia"));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(gCodEmpresa);
    q.paramByName(QStringLiteral("xCodIE")).setAsString(gCodIE);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(gCodFamilia);
    q.open();
    LCodigo->setText(gCodIE);
    // An item not found leaves its code shown with an empty description and a quantity of 0.
    LDescricao->setText(q.eof() ? QString() : q.fieldByName(QStringLiteral("ITEM"))->asString());
    lquantidade->setText(kovrel::text::floatToStr(
        q.eof() ? 0.0 : q.fieldByName(QStringLiteral("QTDADESTQ"))->asFloat()));
}

// Each query is closed before its parameters change, so open() reads the new item.
void TfMovInternaItem::AtualizaItemInterno() {
    MostraCabecalho();
    Query& locais = *dmEstoqueSQL->qQuantidadeItemLocal;
    locais.close();
    locais.paramByName(QStringLiteral("xCodIE")).setAsString(gCodIE);
    locais.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(gCodFamilia);
    locais.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(gCodEmpresa);
    locais.open();
    // The moves list follows with the current "ch1" choice and date window.
    ch1Click();
}

void TfMovInternaItem::ch1Click() {
    Query& q = *dmEstoqueSQL->qMovstqInterna;
    q.close();
    // The statement is rebuilt on each call because the "ch1" choice changes its join text, not
    // only its parameters.
    q.setSql(SQLMovstqInterna(ch1->isChecked()).join(u'\n'));
    const TPeriodo p = Datas_->Periodo();
    q.paramByName(QStringLiteral("xdatainicial")).setAsDateTime(p.Inicial);
    q.paramByName(QStringLiteral("xdatafinal")).setAsDateTime(p.Final);
    q.paramByName(QStringLiteral("xcodie")).setAsString(gCodIE);
    q.paramByName(QStringLiteral("xcodfamilia")).setAsInteger(gCodFamilia);
    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(gCodEmpresa);
    q.open();
}

void TfMovInternaItem::sb_anteriorClick() {
    Query& itens = *dmDados->ItensEstoque;
    // At the first record the cursor stays put and the same item is reloaded.
    if (itens.active() && !itens.isEmpty() && itens.recNo() > 1)
        itens.prior();
    // A closed or empty list keeps the previous item, but the screen still refreshes.
    if (itens.active() && !itens.isEmpty())
        RecebeItemInterno(
            static_cast<int>(itens.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
            static_cast<int>(itens.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger()),
            itens.fieldByName(QStringLiteral("CODIE"))->asString());
    AtualizaItemInterno();
}

void TfMovInternaItem::sb_proximoClick() {
    Query& itens = *dmDados->ItensEstoque;
    // At the last record (recNo equal to recordCount) the cursor stays put.
    if (itens.active() && !itens.isEmpty() && itens.recNo() < itens.recordCount())
        itens.next();
    if (itens.active() && !itens.isEmpty())
        RecebeItemInterno(
            static_cast<int>(itens.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
            static_cast<int>(itens.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger()),
            itens.fieldByName(QStringLiteral("CODIE"))->asString());
    AtualizaItemInterno();
}

void TfMovInternaItem::cbQtdadeLocalClick() {
    PQuantidadeLocal->setVisible(cbQtdadeLocal->isChecked());
}

void TfMovInternaItem::popQtdadeLocalPopup() {
    // The entry is enabled only at permission level 2 for the transfer menu entry.
    Transferncia1->setEnabled(NivelPermissao(QLatin1String(kItemMenuTransferenciaInterna)) == 2);
}

void TfMovInternaItem::Transferncia1Click() {
    // Checked again here: the menu is not the only way in.
    if (NivelPermissao(QLatin1String(kItemMenuTransferenciaInterna)) != 2)
        return;
    // With no opener registered nothing opens, yet the screen still reactivates below.
    if (const TAbreTransferenciaItem& abre = TransferenciaItem())
        abre(gCodFamilia, gCodIE);
    // Back from its own dialog the screen is active again.
    FormActivate();
}

void MostraMovInternaItem(int CodFamilia, const QString& CodIE) {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // An open screen of this name is reused and not freed; otherwise a new one is owned here and
    // freed when showModal returns.
    auto* tela = aplicacao.forms().find<TfMovInternaItem>(kNome);
    std::unique_ptr<TfMovInternaItem> dono;
    if (!tela) {
        dono = std::make_unique<TfMovInternaItem>();
        tela = dono.get();
    }
    // Set before showModal so the activation on show reads this item; with no current company the
    // company is 0.
    TfMovInternaItem::RecebeItemInterno(
        CodFamilia, EmpresaAtual() ? int(EmpresaAtual()->CodEmpresa) : 0, CodIE);
    tela->showModal();
}
