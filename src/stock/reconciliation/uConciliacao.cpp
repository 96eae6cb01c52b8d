/*
 * Shows the stock reconciliation of one item: pending commitments and shortages, pending purchases
 * or production, entries and exits within a date window, and summary boxes of totals. The item
 * arrives through RecebeItem or MostraItemDaLista, which set CodFamilia_, the hidden lCodIE label
 * and Comprado_. FormShow and the previous/next buttons then reload every list and the totals from
 * those three values. All lists are bound to queries owned by the dmDados and dmEstoqueSQL data
 * modules, so each refresh reopens them through ParametrosItem and closing the screen closes them.
 * One instance is kept in the application's form registry under kNome.
 */
#include "stock/reconciliation/uConciliacao.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmEstoque.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uConfigGrid.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uNomeUnidade.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/acoespendencia.h"
#include "stock/actions/regrasempenho.h"
#include "stock/chart/uGrafMovStq.h"
#include "stock/formats/quantidadesestoque.h"
#include "stock/history/uMovInternaItem.h"
#include "stock/reconciliation/resumo.h"
#include "stock/reconciliation/sqlconciliacao.h"
#include "stock/search/uPesqItemEstoque.h"
#include "stock/transfer/uTransferenciaLocaisArmazenamento.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"
#include "ui_uConciliacao.h"

#include <QAction>
#include <QDate>
#include <QMenu>

using kovrel::db::Query;
using kovrel::ui::GridColumn;
using kovrel::ui::TDBGrid3D;

// Index of the entries column whose title is bold as the current order, or -1 for none. Because it
// is static it outlives any one instance, so OrdenaPorTitulo checks it against the grid's column
// count before using it.
int TfConciliacao::ColunaOrdenadaEntradas = -1;
// The same for the exits list.
int TfConciliacao::ColunaOrdenadaSaidas = -1;

namespace {

const QString kNome = QStringLiteral("fConciliacao");

// Gives 0 when no system configuration is loaded; for the summary boxes CasasResumo then turns
// that 0 into 2.
int CasasQtdade() {
    return ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0;
}
int CasasPreco() {
    return ConfigSistema ? ConfigSistema->CasasDecimaisPreco : 0;
}

// Builds grid columns in the given order. Titles are read as UTF-8 so accented titles keep their
// letters; field names are read as Latin-1.
QList<GridColumn> Colunas(std::initializer_list<std::pair<const char*, const char*>> lista) {
    QList<GridColumn> colunas;
    // No width of their own: each column takes its title and the values
    // shown, so neither is cut.
    for (const auto& [campo, titulo] : lista)
        colunas.append(GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo)));
    return colunas;
}

// The design columns of each list.
QList<GridColumn> ColunasFaltante() {
    return Colunas({{"DOC", "Doc"},
                    {"TIPODOC", "Tipo"},
                    {"EMPENHO", "Empenho"},
                    {"QTDADEFALTANTE", "Faltante"},
                    {"COEFSAIDA", "Coef. Saída"},
                    {"UNIDADESAIDA", "Unidade Saida"},
                    {"REFERENCIA", "Referência"},
                    {"DATA", "Data"},
                    {"PRAZO", "Prazo"},
                    {"PRAZOMONTAGEM", "Início"},
                    {"CODUSADO", "CC/Projeto"},
                    {"NUMPEDIDOCLIENTE", "N. Ped. Cliente"}});
}
QList<GridColumn> ColunasEntradas() {
    return Colunas({{"QTDADE", "Quant"},
                    {"SIMBOLO", "Moeda"},
                    {"PRECOUNITARIOSTQ", "PUnit"},
                    {"Total", "Total"},
                    {"DOC", "Doc"},
                    {"TIPODOC", "Tipo"},
                    {"OBS", "Obs"},
                    {"DATAHORA", "Data"},
                    {"USERNAME", "Usuário"},
                    {"CCPROJETOS", "CC/Projetos"},
                    {"FANTASIA", "Fornecedor"},
                    {"IPI", "IPI"},
                    {"ICMS", "ICMS"},
                    {"CODOC", "Cód OC"},
                    {"CUSTOMEDIOHISTORICO", "Custo Médio"}});
}
QList<GridColumn> ColunasSaidas() {
    return Colunas({{"QTDADE", "Quant"},
                    {"SIMBOLO", "Simbolo"},
                    {"PRECOUNITARIOSTQ", "PUnit"},
                    {"Total", "Total"},
                    {"DOC", "Doc"},
                    {"TIPODOC", "Tipo"},
                    {"OBS", "Obs"},
                    {"DATAHORA", "Data"},
                    {"USERNAME", "Usuário"},
                    {"CCPROJETOS", "CC/Projetos"},
                    {"NUMSAIDAS", "Retiradas"},
                    {"CUSTOMEDIOHISTORICO", "Custo Médio"}});
}

// Binds the company, family and item code that every item query here declares. Callers close the
// query before calling this and open it afterwards.
void ParametrosItem(Query& q, int CodFamilia, const QString& CodIE) {
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(CodFamilia);
    q.paramByName(QStringLiteral("xCodIE")).setAsString(CodIE);
}

void Fecha(Query& q) {
    // Closing also lets the statement go (the original unprepared it).
    q.close();
}

} // namespace

TfConciliacao::TfConciliacao(QWidget* parent) : Form(kNome, parent), ui_(new Ui::TfConciliacao) {
    ui_->setupUi(this);
    dbgFaltante = ui_->dbgFaltante;
    dbgCompras = ui_->dbgCompras;
    dbgProducao = ui_->dbgProducao;
    dbgEntradas = ui_->dbgEntradas;
    dbgSaidas = ui_->dbgSaidas;
    DBGrid1 = ui_->DBGrid1;
    DBGrid2 = ui_->DBGrid2;
    eQtdade = ui_->eQtdade;
    eFaltante = ui_->eFaltante;
    eEmpenho = ui_->eEmpenho;
    eDisponivel = ui_->eDisponivel;
    eIndisponivel = ui_->eIndisponivel;
    eCompras = ui_->eCompras;
    eProducao = ui_->eProducao;
    eQtdadeMinEstoque = ui_->eQtdadeMinEstoque;
    eProgCompras = ui_->eProgCompras;
    eUnidade = ui_->eUnidade;
    pTitulo = ui_->pTitulo;
    lCodIE = ui_->lCodIE;
    lEmRegularizacao = ui_->lEmRegularizacao;
    lAEstocar = ui_->lAEstocar;
    lCompras = ui_->lCompras;
    lProducao = ui_->lProducao;
    gbCompras = ui_->gbCompras;
    gbProducao = ui_->gbProducao;
    deLimInf = ui_->deLimInf;
    deLimSup = ui_->deLimSup;
    btAplicar = ui_->btAplicar;
    cConciliacao = ui_->cConciliacao;
    rbData = ui_->rbData;
    rbPrazo = ui_->rbPrazo;
    cbDecrescente = ui_->cbDecrescente;
    sbImprimir = ui_->sbImprimir;
    sb_anterior = ui_->sb_anterior;
    sb_proximo = ui_->sb_proximo;
    sb_fechar = ui_->sb_fechar;
    // lCodIE is never shown, but it holds the item code that CodIE() reads, so setting its text is
    // how the current item changes.
    lCodIE->hide();
    // DBGrid1 and DBGrid2 stay hidden; they are bound to the print queries and carry the entries
    // and exits columns.
    DBGrid1->hide();
    DBGrid2->hide();
    setWindowState(windowState() | Qt::WindowMaximized);

    // The design columns must exist before AplicaLayout runs below, because it keeps them as the
    // fallback when the user's layout leaves a list without columns.
    CriaColunas();
    CriaMenus();

    connectHandler(btAplicar, &QPushButton::clicked, [this] { btAplicarClick(); });
    connectHandler(cConciliacao, &QPushButton::clicked, [this] { cConciliacaoClick(); });
    connectHandler(sbImprimir, &QToolButton::clicked, [this] { sbImprimirClick(); });
    connectHandler(sb_fechar, &QToolButton::clicked, [this] { close(); });
    connectHandler(sb_anterior, &QToolButton::clicked, [this] { sb_anteriorClick(); });
    connectHandler(sb_proximo, &QToolButton::clicked, [this] { sb_proximoClick(); });
    // A change to the date/due-date choice or to the descending box re-sorts the pending list
    // through rbDataClick.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(rbData), static_cast<QAbstractButton*>(rbPrazo),
          static_cast<QAbstractButton*>(cbDecrescente)})
        connectChange(b, &QAbstractButton::clicked, [this] { rbDataClick(); });
    connectHandler(dbgEntradas, &TDBGrid3D::titleClicked,
                   [this](int c) { dbgEntradasTitleClick(c); });
    connectHandler(dbgSaidas, &TDBGrid3D::titleClicked, [this](int c) { dbgSaidasTitleClick(c); });

    // FormCreate
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);

    // The movement window starts 180 days back and ends today.
    deLimInf->setDate(QDate::currentDate().addDays(-180));
    deLimSup->setDate(QDate::currentDate());
    dbgFaltante->setDataset(dmDados->Empenho_Faltante);
    dbgCompras->setDataset(dmEstoqueSQL->qCompras);
    dbgProducao->setDataset(dmEstoqueSQL->qProducao);
    dbgEntradas->setDataset(dmEstoqueSQL->qEntradas);
    dbgSaidas->setDataset(dmEstoqueSQL->qSaidas);
    DBGrid1->setDataset(dmEstoqueSQL->qImprimeRelatorio);
    DBGrid2->setDataset(dmEstoqueSQL->qImprimeRelatorio2);

    FormataQuantidadesEstoque();
    const int preco = CasasPreco();
    for (Query* q : {dmEstoqueSQL->qEntradas, dmEstoqueSQL->qSaidas}) {
        FormataCampoNumerico(preco, *q, QStringLiteral("Total"));
        FormataCampoNumerico(preco, *q, QStringLiteral("PRECOUNITARIOSTQ"));
        FormataCampoNumerico(preco, *q, QStringLiteral("PRECOTOTAL"));
        FormataCampoNumerico(preco, *q, QStringLiteral("CUSTOMEDIOHISTORICO"));
    }
    // IPI and ICMS are formatted on the entries query only.
    FormataCampoNumerico(preco, *dmEstoqueSQL->qEntradas, QStringLiteral("IPI"));
    FormataCampoNumerico(preco, *dmEstoqueSQL->qEntradas, QStringLiteral("ICMS"));

    // The nine summary boxes share one decimal count: configured quantity decimals of 0 give 2,
    // and 3 give 3.
    const int casas = CasasResumo(CasasQtdade());
    for (kovrel::ui::TNumEdit* e : {eQtdade, eFaltante, eEmpenho, eDisponivel, eIndisponivel,
                                    eCompras, eProducao, eQtdadeMinEstoque, eProgCompras})
        e->setDecimals(casas);

    AplicaLayout(*dbgFaltante, QStringLiteral("Empenho_Faltante"));
    AplicaLayout(*dbgProducao, QStringLiteral("qProducao"));
    AplicaLayout(*dbgEntradas, QStringLiteral("qEntradas"));
    AplicaLayout(*dbgSaidas, QStringLiteral("qSaidas"));
}

// The queries belong to the data modules and outlive the form, so each grid lets go of its dataset
// before the form is destroyed.
TfConciliacao::~TfConciliacao() {
    for (TDBGrid3D* g :
         {dbgFaltante, dbgCompras, dbgProducao, dbgEntradas, dbgSaidas, DBGrid1, DBGrid2})
        g->setDataset(nullptr);
}

void TfConciliacao::CriaColunas() {
    using Grade = TDBGrid3D;
    // Only the three pending lists get row selection and the pale yellow background.
    for (TDBGrid3D* g : {dbgFaltante, dbgCompras, dbgProducao}) {
        g->setOptions(Grade::Titles | Grade::Indicator | Grade::ColumnResize | Grade::ColLines |
                      Grade::RowLines | Grade::RowSelect | Grade::AlwaysShowSelection);
        QPalette p = g->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // the info-tip background
        g->setPalette(p);
    }
    for (TDBGrid3D* g :
         {dbgFaltante, dbgCompras, dbgProducao, dbgEntradas, dbgSaidas, DBGrid1, DBGrid2})
        g->setReadOnly(true);
    dbgFaltante->setColumns(ColunasFaltante());
    dbgCompras->setColumns(Colunas({{"QTDADECOMPRAS", "Quant"},
                                    {"CODOC", "OC"},
                                    {"PRAZOENTREGA", "Prazo"},
                                    {"FANTASIA", "Fornecedor"},
                                    {"UNIDADEENTRADA", "Unidade"},
                                    {"COEFENTRADA", "Coef. Entrada"}}));
    dbgProducao->setColumns(Colunas({{"CODORDEM", "OF"},
                                     {"QTDADEPROG", "Prog"},
                                     {"QTDADEPROD", "Prod"},
                                     {"PRAZO", "Prazo"},
                                     {"ASSOCIADO", "Principal"},
                                     {"EVENTO", "Evento"}}));
    dbgEntradas->setColumns(ColunasEntradas());
    dbgSaidas->setColumns(ColunasSaidas());
    DBGrid1->setColumns(ColunasEntradas());
    DBGrid2->setColumns(ColunasSaidas());
}

void TfConciliacao::AplicaLayout(TDBGrid3D& Grade, const QString& NomeTabela) {
    // A user without a layout of his own for the list sees the designed
    // columns rather than an empty list.
    const QList<GridColumn> desenho = Grade.columns();
    // Without fFENK no user layout is read, and the design columns stay as they are.
    if (fFENK)
        fFENK->ConfiguraGrid(Grade, NomeTabela);
    if (Grade.columnCount() == 0)
        Grade.setColumns(desenho);
}

// Builds the context menus of the five lists. Each Configurador action carries a Tag from 1 to 4
// that ConfiguradordeGrid1Click maps back to its grid; the purchases menu has no such action.
void TfConciliacao::CriaMenus() {
    const auto acao = [this](const char* nome, const QString& texto) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    const auto menu = [this](const char* nome, TDBGrid3D* grade, QList<QAction*> acoes) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(nome));
        m->addActions(acoes);
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        // The requested position is in viewport coordinates, so it is mapped through the viewport
        // to place the menu at the cursor.
        connectHandler(grade, &QWidget::customContextMenuRequested, [m, grade](const QPoint& p) {
            m->popup(grade->viewport()->mapToGlobal(p));
        });
        return m;
    };
    const auto configurador = [&](const char* nome, int tag) {
        QAction* a = acao(nome, QStringLiteral("Configurador de Grid..."));
        a->setProperty("Tag", tag);
        connectHandler(a, &QAction::triggered, [this, a] { ConfiguradordeGrid1Click(a); });
        return a;
    };

    AlterarQuantidadeEmpenhada1 =
        acao("AlterarQuantidadeEmpenhada1", QStringLiteral("&Alterar Quantidade Empenhada ..."));
    ExcluirEmpenhoFaltante1 =
        acao("ExcluirEmpenhoFaltante1", QStringLiteral("Excluir Empenho/Faltante"));
    Imprimir3 = acao("Imprimir3", QStringLiteral("&Imprimir Empenho/Faltante"));
    miDestinarMat = acao("miDestinarMat", QStringLiteral("Destinar Material Disponível..."));
    ConfiguradordeGrid1 = configurador("ConfiguradordeGrid1", 1);
    popEmpenhoFaltante = menu("popEmpenhoFaltante", dbgFaltante,
                              {AlterarQuantidadeEmpenhada1, ExcluirEmpenhoFaltante1, Imprimir3,
                               miDestinarMat, ConfiguradordeGrid1});

    Imprimir1 = acao("Imprimir1", QStringLiteral("&Imprimir Entradas no Estoque"));
    RelatriodeCustoMdioPermanente1 = acao("RelatriodeCustoMdioPermanente1",
                                          QStringLiteral("&Relatório de Custo Médio Permanente"));
    miObsOC = acao("miObsOC", QStringLiteral("Observação do item na OC"));
    Grfico1 = acao("Grfico1", QStringLiteral("&Gráfico"));
    ConfiguradordeGrid3 = configurador("ConfiguradordeGrid3", 3);
    popEntradas =
        menu("popEntradas", dbgEntradas,
             {Imprimir1, RelatriodeCustoMdioPermanente1, miObsOC, Grfico1, ConfiguradordeGrid3});

    Imprimir2 = acao("Imprimir2", QStringLiteral("&Imprimir Saídas de Estoque"));
    Grfico2 = acao("Grfico2", QStringLiteral("&Gráfico"));
    ConfiguradordeGrid4 = configurador("ConfiguradordeGrid4", 4);
    popSaidas = menu("popSaidas", dbgSaidas, {Imprimir2, Grfico2, ConfiguradordeGrid4});

    Imprimir4 = acao("Imprimir4", QStringLiteral("&Imprimir Compras Pendentes"));
    ppCompras = menu("ppCompras", dbgCompras, {Imprimir4});

    Imprimir5 = acao("Imprimir5", QStringLiteral("&Imprimir Produçao Pendente"));
    ConfiguradordeGrid2 = configurador("ConfiguradordeGrid2", 2);
    ppProducao = menu("ppProducao", dbgProducao, {Imprimir5, ConfiguradordeGrid2});

    // Before the pending menu opens, its actions are enabled according to the selected row, the
    // available box and the read-only flag.
    connectHandler(popEmpenhoFaltante, &QMenu::aboutToShow, [this] { popEmpenhoFaltantePopup(); });
    connectHandler(AlterarQuantidadeEmpenhada1, &QAction::triggered,
                   [this] { AlteraEmpenho(ItemDaTela()); });
    connectHandler(ExcluirEmpenhoFaltante1, &QAction::triggered,
                   [this] { ExcluiPendencia(ItemDaTela()); });
    connectHandler(miDestinarMat, &QAction::triggered, [this] { DestinaMaterial(ItemDaTela()); });
    connectHandler(miObsOC, &QAction::triggered, [this] { miObsOCClick(); });

    // Both chart entries open the same movement chart for the current item.
    for (QAction* a : {Grfico1, Grfico2})
        connectHandler(a, &QAction::triggered,
                       [this] { AbreGraficoMovimentacao(CodFamilia_, CodIE(), pTitulo->text()); });
    connectHandler(Imprimir3, &QAction::triggered, [this] { Imprimir3Click(); });
    connectHandler(Imprimir1, &QAction::triggered, [this] { Imprimir1Click(); });
    connectHandler(RelatriodeCustoMdioPermanente1, &QAction::triggered,
                   [this] { RelatriodeCustoMdioPermanente1Click(); });
    connectHandler(Imprimir2, &QAction::triggered, [this] { Imprimir2Click(); });
    connectHandler(Imprimir4, &QAction::triggered, [this] { Imprimir4Click(); });
    connectHandler(Imprimir5, &QAction::triggered, [this] { Imprimir5Click(); });
}

// Packs the current item for the pending-list actions. Disponivel is read from its box, so it
// holds the result of the last CalculaTotais. Atualiza reruns FormShow so that an action which
// changes data can refresh the whole screen.
TItemConciliacao TfConciliacao::ItemDaTela() {
    TItemConciliacao item;
    item.CodFamilia = CodFamilia_;
    item.CodIE = CodIE();
    item.Comprado = Comprado_;
    item.Disponivel = eDisponivel->value();
    item.Atualiza = [this] { FormShow(); };
    return item;
}

void TfConciliacao::popEmpenhoFaltantePopup() {
    const Query& p = *dmDados->Empenho_Faltante;
    // A closed or empty list passes zeros with vazia set to true, so no field is read from a
    // missing row.
    const bool vazia = !p.active() || p.isEmpty();
    const TAcoesPendencia a =
        AcoesPendencia(vazia, vazia ? 0 : p.fieldByName(QStringLiteral("EMPENHO"))->asFloat(),
                       vazia ? 0 : p.fieldByName(QStringLiteral("QTDADEFALTANTE"))->asFloat(),
                       eDisponivel->value(), SomenteConsulta_);
    AlterarQuantidadeEmpenhada1->setEnabled(a.Alterar);
    ExcluirEmpenhoFaltante1->setEnabled(a.Excluir);
    miDestinarMat->setEnabled(a.Destinar);
}

void TfConciliacao::miObsOCClick() {
    const Query& entradas = *dmEstoqueSQL->qEntradas;
    // Uses 0 as the order code when the entries list has no current row.
    const int codOC = entradas.active() && !entradas.isEmpty()
                          ? int(entradas.fieldByName(QStringLiteral("CODOC"))->asInteger())
                          : 0;
    MostraObsItemOC(ItemDaTela(), codOC);
}

QString TfConciliacao::CodIE() const {
    return lCodIE->text();
}

// Each optional argument overwrites its value only when given. AbreConciliacaoItemAtual passes
// just Comprado, so purchase programming and minimum stock keep their old values until
// CalculaTotais sets them again.
void TfConciliacao::RecebeItem(int CodFamilia, const QString& CodIE, const QString& Titulo,
                               std::optional<int> Comprado, std::optional<QString> ProgCompras,
                               std::optional<int> QtdadeMinEstoque) {
    CodFamilia_ = CodFamilia;
    lCodIE->setText(CodIE);
    pTitulo->setText(Titulo);
    if (Comprado)
        Comprado_ = *Comprado;
    // An empty ProgCompras text is read as 0 instead of being parsed.
    if (ProgCompras)
        eProgCompras->setValue(
            kovrel::text::strToFloat(ProgCompras->isEmpty() ? QStringLiteral("0") : *ProgCompras));
    if (QtdadeMinEstoque)
        eQtdadeMinEstoque->setValue(*QtdadeMinEstoque);
}

void TfConciliacao::formShow() {
    FormShow();
}

// Refreshes the whole item: first the permission and the printer tip, then the pending lists,
// movements, totals and navigation, in that order. If a date is invalid, Periodo throws EAbort
// inside CarregaMovimentos, and the refresh stops before the totals.
void TfConciliacao::FormShow() {
    dbgEntradas->setDataset(dmEstoqueSQL->qEntradas);
    dbgSaidas->setDataset(dmEstoqueSQL->qSaidas);
    // A permission level below 2 makes the screen read-only; popEmpenhoFaltantePopup passes this
    // on to the action rules.
    SomenteConsulta_ = NivelPermissao(QLatin1String(kItemMenuConciliacao)) < 2;
    sbImprimir->setToolTip(QStringLiteral("Imprimir em [") + ImpressoraPadrao() +
                           QStringLiteral("]"));
    // Another stock screen may have reset the shared queries' formats.
    FormataQuantidadesEstoque();
    CarregaPendencias();
    CarregaMovimentos();
    CalculaTotais();
    AtualizaNavegacao();
}

void TfConciliacao::CarregaPendencias() {
    Query& pendencias = *dmDados->Empenho_Faltante;
    pendencias.close();
    ParametrosItem(pendencias, CodFamilia_, CodIE());
    pendencias.open();
    // Only one of the two pending lists is loaded: purchases when Comprado_ is 1, production
    // otherwise, matching the group that CalculaTotais makes visible.
    Query& lista = Comprado_ == 1 ? *dmEstoqueSQL->qCompras : *dmEstoqueSQL->qProducao;
    lista.close();
    ParametrosItem(lista, CodFamilia_, CodIE());
    lista.open();
}

// Serves the date, due-date and descending controls alike. It rebuilds the pending statement with
// the chosen order and reopens it; for example, due date with descending appends " order by
// E_OrdensPedidos.Prazo desc ".
void TfConciliacao::rbDataClick() {
    Query& pendencias = *dmDados->Empenho_Faltante;
    pendencias.close();
    // The quantities stay divided by the coefficient, whatever the order.
    pendencias.setSql(
        SQLEmpenhoFaltante(SQLOrdemPendencias(rbPrazo->isChecked(), cbDecrescente->isChecked())));
    ParametrosItem(pendencias, CodFamilia_, CodIE());
    pendencias.open();
}

// Both limits are passed at the start of their day. The entries statement compares
// trunc(DataHora), so a movement at 15:00 on the day of LimSup still falls inside the window.
void TfConciliacao::AbreMovimentos(Query& Consulta, const QDate& LimInf, const QDate& LimSup) {
    Consulta.close();
    ParametrosItem(Consulta, CodFamilia_, CodIE());
    Consulta.paramByName(QStringLiteral("xLimInf")).setAsDateTime(LimInf.startOfDay());
    Consulta.paramByName(QStringLiteral("xLimSup")).setAsDateTime(LimSup.startOfDay());
    Consulta.open();
}

// An invalid date in either box throws EAbort, so no caller reopens a query with it.
std::pair<QDate, QDate> TfConciliacao::Periodo() {
    if (!ValidaData(*deLimInf) || !ValidaData(*deLimSup))
        throw kovrel::EAbort();
    const QDate inf = DataDoEdit(*deLimInf);
    return {inf, DataDoEdit(*deLimSup)};
}

void TfConciliacao::CarregaMovimentos() {
    const auto [inf, sup] = Periodo();
    AbreMovimentos(*dmEstoqueSQL->qEntradas, inf, sup);
    AbreMovimentos(*dmEstoqueSQL->qSaidas, inf, sup);
}

void TfConciliacao::btAplicarClick() {
    CarregaMovimentos();
}

// Re-sorts a movement list by a clicked title. The period is checked first, so an invalid date
// leaves the fonts, ColunaOrdenada and the query untouched. The previous bold title goes back to
// normal only while it is still a column of this grid; then the clicked title becomes bold and is
// remembered.
void TfConciliacao::OrdenaPorTitulo(TDBGrid3D& Grade, Query& Consulta, int& ColunaOrdenada,
                                    int Coluna, const QString& Sql) {
    if (Coluna < 0 || Coluna >= Grade.columnCount())
        return;
    const auto [inf, sup] = Periodo();
    if (ColunaOrdenada >= 0 && ColunaOrdenada < Grade.columnCount()) {
        GridColumn anterior = Grade.column(ColunaOrdenada);
        QFont f = anterior.titleFont.value_or(Grade.font());
        f.setBold(false);
        anterior.titleFont = f;
        Grade.setColumn(ColunaOrdenada, anterior);
    }
    GridColumn clicada = Grade.column(Coluna);
    QFont f = clicada.titleFont.value_or(Grade.font());
    f.setBold(true);
    clicada.titleFont = f;
    Grade.setColumn(Coluna, clicada);
    ColunaOrdenada = Coluna;

    // The statement is replaced while the query is closed, and the item and window parameters are
    // bound after it.
    Consulta.close();
    Consulta.setSql(Sql);
    AbreMovimentos(Consulta, inf, sup);
}

void TfConciliacao::dbgEntradasTitleClick(int Coluna) {
    if (Coluna < 0 || Coluna >= dbgEntradas->columnCount())
        return;
    // The column's field name, not its title, picks the order. For example, the Total column gives
    // the date order, and the Obs column orders by "OBS".
    OrdenaPorTitulo(*dbgEntradas, *dmEstoqueSQL->qEntradas, ColunaOrdenadaEntradas, Coluna,
                    MontaSQLEntradas() +
                        OrdemTituloEntradas(dbgEntradas->column(Coluna).fieldName));
}

void TfConciliacao::dbgSaidasTitleClick(int Coluna) {
    if (Coluna < 0 || Coluna >= dbgSaidas->columnCount())
        return;
    OrdenaPorTitulo(*dbgSaidas, *dmEstoqueSQL->qSaidas, ColunaOrdenadaSaidas, Coluna,
                    MontaSQLSaidas() + OrdemTituloSaidas(dbgSaidas->column(Coluna).fieldName));
}

// Fills the summary boxes. The unavailable quantity sums the storage in locations marked
// DISPONIVEL = 0, with nvl giving 0 when there are none. If that read fails, the error is reported
// and no box changes.
void TfConciliacao::CalculaTotais() {
    const qint64 empresa = EmpresaAtual()->CodEmpresa;
    double indisponivel = 0;
    try {
        Query q;
        q.setDatabaseName(QStringLiteral("vedezu"));
        q.setSql(QStringLiteral(
            "select nvl(sum(a.QUANTIDADE), 0) as QTDE_INDISPONIVEL from EMPRESAIE_ARMAZENAMENTO "
            "a, LOCALARMAZENAMENTO l where a.CODIE = :xCodIE and a.CODFAMILIA = :xCodFamilia "
            "and a.CODEMPRESA = :xCodEmpresa and a.CODARMAZENAMENTO = l.CODARMAZENAMENTO and "
            "a.CODEMPRESA = l.CODEMPRESA and l.DISPONIVEL = 0"));
        ParametrosItem(q, CodFamilia_, CodIE());
        q.open();
        indisponivel = q.fieldByName(QStringLiteral("QTDE_INDISPONIVEL"))->asFloat();
    } catch (const kovrel::Exception& e) {
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
        return;
    }

    // A transaction begun here ends here, also when the summary fails.
    const bool inicia = !dmDados->EmTransacao();
    try {
        Query& prog = *dmEstoqueSQL->qTotalProgComprasItem;
        prog.close();
        prog.paramByName(QStringLiteral("xCODIE")).setAsString(CodIE());
        prog.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(empresa);
        prog.open();
        // The programmed purchases come from qTotalProgComprasItem, keyed by item code and company
        // only.
        eProgCompras->setValue(prog.fieldByName(QStringLiteral("TOTAL"))->asFloat());
        prog.close();

        // A purchased item shows the purchases label, box and list; any other item shows the
        // production ones.
        const bool comprado = Comprado_ == 1;
        for (QWidget* w : {static_cast<QWidget*>(lCompras), static_cast<QWidget*>(eCompras),
                           static_cast<QWidget*>(gbCompras)})
            w->setVisible(comprado);
        for (QWidget* w : {static_cast<QWidget*>(lProducao), static_cast<QWidget*>(eProducao),
                           static_cast<QWidget*>(gbProducao)})
            w->setVisible(!comprado);

        dmDados->IniciaTransacao();
        kovrel::db::StoredProc& sp = *dmEstoque->E_CALCULA_TOTAIS;
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
        sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(CodFamilia_);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(CodIE());
        sp.execProc();
        const auto saida = [&sp](const char* nome) {
            return sp.paramByName(QLatin1String(nome)).asFloat();
        };
        TTotaisItem t;
        t.QtdadeStq = saida("XQTDADESTQ");
        t.DisponivelReal = saida("XDISPONIVELREAL");
        t.Empenho = saida("XEMPENHO");
        t.QtdadeFaltante = saida("XQTDADEFALTANTE");
        t.QtdadeCompras = saida("XQTDADECOMPRAS");
        t.QtdadeProducao = saida("XQTDADEPRODUCAO");
        t.EmProducaoJanela = saida("XEMPRODUCAOJANELA");
        t.EmRegularizacao = saida("XEMREGULARIZACAO");
        t.AEstocar = saida("XAESTOCAR");
        t.QtdadeMinStq = saida("XQTDADEMINSTQ");
        t.EmJanelaReservado = saida("XEMJANELARESERVADO");
        // All outputs are read before the commit, and the boxes are filled only after it; a
        // failure on either side reaches the catch below.
        if (inicia)
            dmDados->ConfirmaTransacao();

        const TResumoConciliacao r = CalculaResumo(t, indisponivel, CasasResumo(CasasQtdade()));
        eQtdade->setValue(r.Qtdade);
        eEmpenho->setValue(r.Empenho);
        eFaltante->setValue(r.Faltante);
        eCompras->setValue(r.Compras);
        eProducao->setValue(r.Producao);
        eIndisponivel->setValue(r.Indisponivel);
        lEmRegularizacao->setText(r.EmRegularizacao);
        eQtdadeMinEstoque->setValue(r.QtdadeMinEstoque);
        lAEstocar->setText(r.AEstocar);
        eDisponivel->setValue(r.Disponivel);
    } catch (const kovrel::Exception& e) {
        if (inicia)
            dmDados->DesfazTransacao();
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
    }
}

// recNo counts from 1. With 3 items, the first record disables previous and enables next, and the
// third record does the reverse.
void TfConciliacao::AtualizaNavegacao() {
    const Query& itens = *dmDados->ItensEstoque;
    const bool ativa = itens.active() && !itens.isEmpty();
    sb_anterior->setEnabled(ativa && itens.recNo() > 1);
    sb_proximo->setEnabled(ativa && itens.recNo() < itens.recordCount());
}

// Loads the item at the current record of ItensEstoque. TIPO "P" makes Comprado_ 0 (production);
// any other value makes it 1. Unlike FormShow, it does not re-read the permission or the quantity
// formats.
void TfConciliacao::MostraItemDaLista() {
    const Query& itens = *dmDados->ItensEstoque;
    CodFamilia_ = static_cast<int>(itens.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
    lCodIE->setText(itens.fieldByName(QStringLiteral("CODIE"))->asString());
    Comprado_ = itens.fieldByName(QStringLiteral("TIPO"))->asString() == u"P" ? 0 : 1;
    pTitulo->setText(CodIE() + QStringLiteral("  -  ") +
                     itens.fieldByName(QStringLiteral("ITEM"))->asString());
    eUnidade->setText(itens.fieldByName(QStringLiteral("UNIDADE"))->asString());
    eQtdadeMinEstoque->setValue(
        static_cast<double>(itens.fieldByName(QStringLiteral("QTDADEMINSTQ"))->asInteger()));
    CarregaPendencias();
    CarregaMovimentos();
    CalculaTotais();
    AtualizaNavegacao();
}

// Uses the same limits as AtualizaNavegacao, so a click on a button that is out of date does
// nothing.
void TfConciliacao::sb_anteriorClick() {
    Query& itens = *dmDados->ItensEstoque;
    if (!itens.active() || itens.isEmpty() || itens.recNo() <= 1)
        return;
    itens.prior();
    MostraItemDaLista();
}

void TfConciliacao::sb_proximoClick() {
    Query& itens = *dmDados->ItensEstoque;
    if (!itens.active() || itens.isEmpty() || itens.recNo() >= itens.recordCount())
        return;
    itens.next();
    MostraItemDaLista();
}

void TfConciliacao::cConciliacaoClick() {
    MostraMovInternaItem(CodFamilia_, CodIE());
}

// Sender is the clicked Configurador action, and its Tag picks the grid; any other sender or tag
// does nothing.
void TfConciliacao::ConfiguradordeGrid1Click(QObject* Sender) {
    const auto* item = qobject_cast<QAction*>(Sender);
    if (!item)
        return;
    TDBGrid3D* grade = nullptr;
    switch (item->property("Tag").toInt()) {
    case 1:
        grade = dbgFaltante;
        break;
    case 2:
        grade = dbgProducao;
        break;
    case 3:
        grade = dbgEntradas;
        break;
    case 4:
        grade = dbgSaidas;
        break;
    default:
        return;
    }
    AbrePersonalizacaoGrid(grade);
}

// The shared queries are closed before the dialog ends.
void TfConciliacao::done(int Resultado) {
    kovrel::ui::guard(this, [this] { FormClose(); });
    Form::done(Resultado);
}

// Closes the five lists this screen opens. ItensEstoque stays open, so the next
// AbreConciliacaoItemAtual starts from the record last shown.
void TfConciliacao::FormClose() {
    for (Query* q : {dmEstoqueSQL->qProducao, dmEstoqueSQL->qCompras, dmEstoqueSQL->qEntradas,
                     dmEstoqueSQL->qSaidas, dmDados->Empenho_Faltante})
        Fecha(*q);
}

// Returns the instance registered as kNome and creates it on first use, so every call shares one
// screen and its state.
TfConciliacao& Conciliacao() {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    if (auto* existente = aplicacao.forms().find<TfConciliacao>(kNome))
        return *existente;
    return *aplicacao.createForm<TfConciliacao>();
}

// Opens the screen on the current record of ItensEstoque, opening that list for the current
// company if it is closed. An empty list throws EInvalidOperation before any screen is looked up
// or created. The title is the code, two spaces, a dash, two spaces and the item name.
void AbreConciliacaoItemAtual() {
    Query& itens = *dmDados->ItensEstoque;
    if (!itens.active()) {
        itens.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
        itens.open();
    }
    if (itens.isEmpty())
        throw kovrel::EInvalidOperation(QStringLiteral("A empresa não tem itens de estoque"));
    const QString codigo = itens.fieldByName(QStringLiteral("CODIE"))->asString();
    TfConciliacao& tela = Conciliacao();
    tela.RecebeItem(
        static_cast<int>(itens.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()), codigo,
        codigo + QStringLiteral("  -  ") + itens.fieldByName(QStringLiteral("ITEM"))->asString(),
        itens.fieldByName(QStringLiteral("TIPO"))->asString() == u"P" ? 0 : 1);
    tela.showModal();
}

// Deletes, by name, the screens this module may have created; deleting a null pointer does
// nothing, so forms that were never created are skipped.
void LiberaConciliacao() {
    kovrel::ui::FormRegistry& forms = kovrel::ui::Application::instance().forms();
    delete forms.find<TfGrafMovStq>(QStringLiteral("fGrafMovStq"));
    delete forms.find<TfPesqItemEstoque>(QStringLiteral("fPesqItemEstoque"));
    delete forms.find<TfTransferenciaLocaisArmazenamento>(
        QStringLiteral("fTransferenciaLocaisArmazenamento"));
    delete forms.find<TfConciliacao>(kNome);
}
