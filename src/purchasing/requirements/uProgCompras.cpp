/*
 * Shows the purchase requirements in a multi-select grid over dmDados->ProgramacaoDeCompras, with
 * the list's actions in a popup and a main menu that share the same QAction objects. The
 * constructor builds widgets, actions and columns, then connects handlers. formShow reads the
 * user's permission, colours and preferences and opens the list through rbCodigoClick. Every
 * filter, sort and date control also calls rbCodigoClick, which rebuilds the statement from
 * Filtro() and reopens the list. Rows can be tinted by alert state through a cell-paint hook whose
 * colours sit in four clickable frames, saved per user. FormClose saves the grid layout, rolls
 * back the shared transaction and detaches the form from the shared dataset.
 */
#include "purchasing/requirements/uProgCompras.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/configsistema.h"
#include "host/hosttext.h"
#include "purchasing/consultation/uConsultaPrecos.h"
#include "purchasing/requirements/alertacores.h"
#include "purchasing/requirements/duplicados.h"
#include "purchasing/requirements/ligacoes.h"
#include "purchasing/requirements/progcomprasinterno.h"
#include "purchasing/requirements/transacaolista.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uNomeUnidade.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/reconciliation/uConciliacao.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/dateedit.h"
#include "ui/dbfind.h"
#include "ui/dbgrid.h"
#include "ui/gridlayoutfile.h"
#include "ui/unitregistry.h"
#include "ui_uProgCompras.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>

using kovrel::db::Query;
using kovrel::db::StoredProc;
using kovrel::ui::GridColumn;
using kovrel::ui::MsgDlgType;
using kovrel::ui::TDBGrid3D;
using progcompras::Ordem;
using namespace progcompras::interno;

// Points to the live list form. It is set at the end of construction and cleared in FormClose or
// the destructor, only while it still points to that form.
TfProgCompras* fProgCompras = nullptr;

namespace {

// The colour numbers of the form's defaults.
constexpr qint64 clWindow = 0xFF000005;
constexpr qint64 clWindowText = 0xFF000008;
constexpr qint64 clRed = 0x0000FF;
constexpr qint64 clYellow = 0x00FFFF;

// The action is parented to Dono, so it is freed with the form. Texto is read as UTF-8 because the
// captions carry accented letters.
QAction* Acao(QObject* Dono, const char* Nome, const char* Texto) {
    auto* a = new QAction(QString::fromUtf8(Texto), Dono);
    a->setObjectName(QString::fromLatin1(Nome));
    return a;
}

// A configured 0 means Padrao: Dias(0, 30) is 30 and Dias(15, 30) is 15.
int Dias(std::int32_t Configurado, int Padrao) {
    return Configurado == 0 ? Padrao : Configurado;
}

// Casas 2, and any count not listed here (0, 7 or negative), gives two decimals; Casas 3 gives
// "#,##0.000".
QString MascaraCasas(int Casas) {
    switch (Casas) {
    case 1:
        return QStringLiteral("#,##0.0");
    case 3:
        return QStringLiteral("#,##0.000");
    case 4:
        return QStringLiteral("#,##0.0000");
    case 5:
        return QStringLiteral("#,##0.00000");
    case 6:
        return QStringLiteral("#,##0.000000");
    default:
        return QStringLiteral("#,##0.00");
    }
}

// No width of their own: each column takes its title and the values
// shown, so neither is cut; the user's widths are kept in the layout file.
struct Coluna {
    const char* titulo;
    const char* campo;
};
// The grid shows these columns in this order; campo names the dataset field each column reads.
const Coluna kColunas[] = {
    {"Liberação", "DATALIBERACAO"},
    {"T. Liberação", "TempoLiberacao"},
    {"Código", "CODIGO"},
    {"Descrição", "DESCRICAO"},
    {"Quant", "QTDADE"},
    {"Moeda", "SIMBOLO"},
    {"Preço", "PRECO"},
    {"Data Geração da Necessidade", "DATA"},
    {"Evento", "EVENTOGERADOR"},
    {"Prazo do Evento", "PRAZO"},
    {"Geração OC", "DATAGERACAOOC"},
    {"Descrição do Evento", "DESCEVENTO"},
    {"Tipo", "TIPODOC"},
    {"Ordem de Compras", "ATENDIDAPOR"},
    {"Liberado", "bLiberado"},
    {"Início Ordem", "INICIO"},
    {"Prazo (dias)", "TempoInicio"},
    {"Faltante do Evento", "fFaltanteDoEvento"},
    {"Ressuprimento", "bControleRessuprimento"},
    {"CC/Projetos", "CCPROJETOS"},
};

} // namespace

TfProgCompras::TfProgCompras(QWidget* parent)
    : TFormBase(kNome, parent), ui_(new Ui::TfProgCompras) {
    // setupUi must come first: every pointer below is copied from the generated widgets, and the
    // rest of the form uses only these copies.
    ui_->setupUi(this);
    dbgProgCompras = ui_->dbgProgCompras;
    ckUsarFiltroData = ui_->ckUsarFiltroData;
    ckSomenteNaoAtendidas = ui_->ckSomenteNaoAtendidas;
    ckSomenteLiberado = ui_->ckSomenteLiberado;
    ckObservacao = ui_->ckObservacao;
    ckUsarCores = ui_->ckUsarCores;
    deLimInf = ui_->deLimInf;
    deLimSup = ui_->deLimSup;
    cbColunaFiltrada = ui_->cbColunaFiltrada;
    btAplicar = ui_->btAplicar;
    rbCodigo = ui_->rbCodigo;
    rbDescricao = ui_->rbDescricao;
    rbOrdemCompras = ui_->rbOrdemCompras;
    rbData = ui_->rbData;
    rbEvento = ui_->rbEvento;
    rbLiberado = ui_->rbLiberado;
    rbDataGeracaoOC = ui_->rbDataGeracaoOC;
    rbInicio = ui_->rbInicio;
    rbPrazo = ui_->rbPrazo;
    lookLoc = ui_->lookLoc;
    shFrenteAtrasado = ui_->shFrenteAtrasado;
    shFundoAtrasado = ui_->shFundoAtrasado;
    shFrenteAtrasando = ui_->shFrenteAtrasando;
    shFundoAtrasando = ui_->shFundoAtrasando;
    lAtrasado = ui_->lAtrasado;
    lAtrasando = ui_->lAtrasando;
    lCCProjeto = ui_->lCCProjeto;
    pObservacao = ui_->pObservacao;
    mmObservacao = ui_->mmObservacao;
    sbNovo = ui_->sbNovo;
    spExcluir = ui_->spExcluir;
    sbImprimir = ui_->sbImprimir;
    sb_fechar = ui_->sb_fechar;
    // Stays hidden until formShow applies the user's observation preference through
    // ckObservacaoClick.
    pObservacao->setVisible(false);

    CriaAcoes();

    // MultiSelect is what lets rows be marked; Marcadas, ParaCadaMarcada and the menus all read
    // those marks.
    dbgProgCompras->setOptions(TDBGrid3D::Titles | TDBGrid3D::Indicator | TDBGrid3D::ColumnResize |
                               TDBGrid3D::ColLines | TDBGrid3D::RowLines | TDBGrid3D::RowSelect |
                               TDBGrid3D::AlwaysShowSelection | TDBGrid3D::MultiSelect);
    dbgProgCompras->setReadOnly(true);
    dbgProgCompras->verticalHeader()->setDefaultSectionSize(18);
    dbgProgCompras->setContextMenuPolicy(Qt::CustomContextMenu);
    QList<GridColumn> colunas;
    for (const Coluna& c : kColunas)
        colunas << GridColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    dbgProgCompras->setColumns(colunas);
    QPalette paleta = dbgProgCompras->palette();
    paleta.setColor(QPalette::Base, kovrel::ui::colorFromNumber(clWindow));
    dbgProgCompras->setPalette(paleta);

    // These are the default colours of the four alert frames. The event filter makes each frame
    // clickable, and formShow may replace the colours with the user's saved ones.
    for (auto [shape, cor] : {std::pair{shFrenteAtrasado, clWindow},
                              {shFundoAtrasado, clRed},
                              {shFrenteAtrasando, clWindowText},
                              {shFundoAtrasando, clYellow}}) {
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, kovrel::ui::colorFromNumber(cor));
        shape->setPalette(p);
        shape->installEventFilter(this);
    }

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    fProgCompras = this;

    // Index 0 is the need-date column, ColunaFiltro::DataNecessidade.
    cbColunaFiltrada->setCurrentIndex(0);
    const QDate hoje = QDate::currentDate();
    // Default period: with DiasLimInf 0 and DiasLimSup 10, the range runs from today − 30 days to
    // today + 10 days.
    deLimInf->setDate(hoje.addDays(-Dias(ConfigSistema->DiasLimInf, 30)));
    deLimSup->setDate(hoje.addDays(Dias(ConfigSistema->DiasLimSup, 30)));
    StoredProc dicas(dmDados->Conexao(), QStringLiteral("BUSCA_CONFIG_DICAS"));
    dicas.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
    dicas.execProc();
    {
        LoadingScope carregando(*this);
        // Set before LigaEventos connects the change handlers, so no handler runs here; formShow
        // later applies the setting through ckUsarCoresClick.
        ckUsarCores->setChecked(
            dicas.paramByName(QStringLiteral("XALERTAPROGRAMACAOCOMPRAS")).asString() == u"Sim");
    }
    // Must be assigned before LigaEventos, which registers the observation listener on this
    // dataset.
    ProgramacaoDeCompras = dmDados->ProgramacaoDeCompras;
    dbgProgCompras->setDataset(ProgramacaoDeCompras);
    LigaEventos();
}

// The listener is removed only if FormClose hasn't already removed it and set ouvinte_ to -1. The
// conciliation form is deleted through its QPointer, which does nothing if it is already gone. The
// list's kept dialogs are freed last.
TfProgCompras::~TfProgCompras() {
    if (ouvinte_ >= 0)
        ProgramacaoDeCompras->removeListener(ouvinte_);
    dbgProgCompras->setDataset(nullptr);
    if (fProgCompras == this)
        fProgCompras = nullptr;
    delete fConciliacao_.data();
    progcompras::LiberaDialogos();
}

void TfProgCompras::CriaAcoes() {
    AssistentedeConsultas1 =
        Acao(this, "AssistentedeConsultas1", "Assistente de Consulta/Relatório ...");
    Alterar1 = Acao(this, "Alterar1", "&Alterar");
    miGerarOC = Acao(this, "miGerarOC", "&Gerar Ordem de Compras...");
    miGerarConsultaDePrecos = Acao(this, "miGerarConsultaDePrecos", "Gerar Consulta de &Preços...");
    Totalizar1 = Acao(this, "Totalizar1", "&Totalizar");
    OndeUsa1 = Acao(this, "OndeUsa1", "&Onde Usa...");
    Excluir1 = Acao(this, "Excluir1", "&Excluir");
    SelecionaTudo1 = Acao(this, "SelecionaTudo1", "&Seleciona Tudo");
    SelecionarItensIguais1 = Acao(this, "SelecionarItensIguais1", "Se&lecionar Itens Iguais");
    SelecionarporFornecedor1 =
        Acao(this, "SelecionarporFornecedor1", "Selecionar Itens por &Fornecedor...");
    SelecionaitenscomamesmaOrdemdeCompras1 = Acao(this, "SelecionaitenscomamesmaOrdemdeCompras1",
                                                  "Seleciona itens com a mesma Ordem de &Compras");
    SelecionarItensporFamlia1 =
        Acao(this, "SelecionarItensporFamlia1", "Selecionar Itens por &Família");
    MostrardadosdoFornecedor =
        Acao(this, "MostrardadosdoFornecedor", "&Mostrar dados do Fornecedor");
    N3 = Acao(this, "N3", "&Desmarca Atendido Por");
    Imprimir1 = Acao(this, "Imprimir1", "&Imprimir");
    miConciliacao = Acao(this, "miConciliacao", "Co&nciliação...");
    miLiberarCompra = Acao(this, "miLiberarCompra", "Li&berar Compra");
    miDesmembrarProgramaca = Acao(this, "miDesmembrarProgramaca", "Desmembrar &Programação...");
    Nova1 = Acao(this, "Nova1", "&Nova");
    Fechar1 = Acao(this, "Fechar1", "&Fechar");

    // A nullptr entry marks a separator, added to both menus at the same place.
    const QList<QAction*> acoes{AssistentedeConsultas1,
                                Alterar1,
                                miGerarOC,
                                miGerarConsultaDePrecos,
                                Totalizar1,
                                OndeUsa1,
                                Excluir1,
                                nullptr,
                                SelecionaTudo1,
                                SelecionarItensIguais1,
                                SelecionarporFornecedor1,
                                SelecionaitenscomamesmaOrdemdeCompras1,
                                SelecionarItensporFamlia1,
                                MostrardadosdoFornecedor,
                                nullptr,
                                N3,
                                Imprimir1,
                                miConciliacao,
                                miLiberarCompra,
                                miDesmembrarProgramaca};
    popProgCompras = new QMenu(this);
    popProgCompras->setObjectName(QStringLiteral("popProgCompras"));
    mmPrincipal = new QMenuBar(this);
    layout()->setMenuBar(mmPrincipal);
    miProgramacao = mmPrincipal->addMenu(QStringLiteral("&Programação de Compras"));
    for (QAction* a : acoes) {
        if (!a) {
            popProgCompras->addSeparator();
            miProgramacao->addSeparator();
            continue;
        }
        popProgCompras->addAction(a);
        miProgramacao->addAction(a);
    }
    // Nova and Fechar go only to the main menu, after a separator.
    miProgramacao->addSeparator();
    miProgramacao->addAction(Nova1);
    miProgramacao->addAction(Fechar1);
}

void TfProgCompras::LigaEventos() {
    // Excluir1 and Nova1 share their handlers with the toolbar buttons, so the menu item and the
    // button do the same thing.
    const std::pair<QAction*, void (TfProgCompras::*)()> handlers[] = {
        {AssistentedeConsultas1, &TfProgCompras::AssistentedeConsultas1Click},
        {Alterar1, &TfProgCompras::Alterar1Click},
        {miGerarOC, &TfProgCompras::miGerarOCClick},
        {miGerarConsultaDePrecos, &TfProgCompras::miGerarConsultaDePrecosClick},
        {Totalizar1, &TfProgCompras::Totalizar1Click},
        {OndeUsa1, &TfProgCompras::OndeUsa1Click},
        {Excluir1, &TfProgCompras::spExcluirClick},
        {SelecionaTudo1, &TfProgCompras::SelecionaTudo1Click},
        {SelecionarItensIguais1, &TfProgCompras::SelecionarItensIguais1Click},
        {SelecionarporFornecedor1, &TfProgCompras::SelecionarporFornecedor1Click},
        {SelecionaitenscomamesmaOrdemdeCompras1,
         &TfProgCompras::SelecionaitenscomamesmaOrdemdeCompras1Click},
        {SelecionarItensporFamlia1, &TfProgCompras::SelecionarItensporFamlia1Click},
        {MostrardadosdoFornecedor, &TfProgCompras::MostrardadosdoFornecedorClick},
        {N3, &TfProgCompras::N3Click},
        {Imprimir1, &TfProgCompras::Imprimir1Click},
        {miConciliacao, &TfProgCompras::miConciliacaoClick},
        {miLiberarCompra, &TfProgCompras::miLiberarCompraClick},
        {miDesmembrarProgramaca, &TfProgCompras::miDesmembrarProgramacaClick},
        {Nova1, &TfProgCompras::sbNovoClick},
        {Fechar1, &TfProgCompras::sb_fecharClick},
    };
    for (const auto& [acao, h] : handlers)
        connectHandler(acao, &QAction::triggered, [this, h = h] { (this->*h)(); });
    connectHandler(sbNovo, &QToolButton::clicked, [this] { sbNovoClick(); });
    connectHandler(spExcluir, &QToolButton::clicked, [this] { spExcluirClick(); });
    connectHandler(sbImprimir, &QToolButton::clicked, [this] { Imprimir1Click(); });
    connectHandler(sb_fechar, &QToolButton::clicked, [this] { sb_fecharClick(); });
    // The menus' enabled states are recomputed each time a menu opens, so they follow the current
    // row and the marks.
    connectHandler(popProgCompras, &QMenu::aboutToShow, [this] { AtualizaMenus(); });
    connectHandler(miProgramacao, &QMenu::aboutToShow, [this] {
        AtualizaMenus();
        // The main menu also keeps a read-only user from generating orders.
        if (SomenteLeitura_)
            miGerarOC->setEnabled(false);
    });
    connectHandler(dbgProgCompras, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        popProgCompras->popup(dbgProgCompras->viewport()->mapToGlobal(p));
    });
    // After each click, the delete button is on only when rows are marked, and always off for a
    // read-only user.
    connectHandler(dbgProgCompras, &QAbstractItemView::clicked,
                   [this] { spExcluir->setEnabled(!SomenteLeitura_ && Marcadas() > 0); });
    for (QRadioButton* rb : {rbCodigo, rbDescricao, rbOrdemCompras, rbData, rbEvento, rbLiberado,
                             rbDataGeracaoOC, rbInicio, rbPrazo})
        connectChange(rb, &QRadioButton::toggled, [this](bool marcado) {
            if (marcado)
                rbCodigoClick();
        });
    for (QCheckBox* ck : {ckSomenteNaoAtendidas, ckSomenteLiberado})
        connectChange(ck, &QCheckBox::toggled, [this] { rbCodigoClick(); });
    connectChange(btAplicar, &QPushButton::clicked, [this] { rbCodigoClick(); });
    connectChange(cbColunaFiltrada, &QComboBox::currentIndexChanged, [this] { rbCodigoClick(); });
    connectChange(ckUsarFiltroData, &QCheckBox::toggled, [this] { ckUsarFiltroDataClick(); });
    connectChange(ckUsarCores, &QCheckBox::toggled, [this] { ckUsarCoresClick(); });
    connectChange(ckObservacao, &QCheckBox::toggled, [this] { ckObservacaoClick(); });
    // In the order-number sort, text that doesn't parse as an integer becomes "0", selected so the
    // next keystroke replaces it: "15" is kept, "1x" turns into "0". The search then runs on
    // whatever the box holds.
    connectChange(lookLoc, &QLineEdit::textEdited, [this](const QString& texto) {
        bool numero = false;
        texto.toLongLong(&numero);
        if (rbOrdemCompras->isChecked() && !texto.isEmpty() && !numero) {
            lookLoc->setText(QStringLiteral("0"));
            lookLoc->selectAll();
        }
        lookLoc->find(lookLoc->text());
    });
    // The observation memo follows the current row on scroll and open only. vivo stops the
    // callback once the form is destroyed, and a closed or empty list clears the text. The id is
    // kept so FormClose and the destructor can remove the listener.
    ouvinte_ = ProgramacaoDeCompras->addListener(
        [this, vivo = QPointer<QObject>(this)](kovrel::db::Dataset::Change c) {
            if (!vivo || (c != kovrel::db::Dataset::Change::Scrolled &&
                          c != kovrel::db::Dataset::Change::Opened))
                return;
            mmObservacao->setPlainText(ProgramacaoDeCompras->active() &&
                                               !ProgramacaoDeCompras->isEmpty()
                                           ? Texto(*ProgramacaoDeCompras, "OBS")
                                           : QString());
        });
}

progcompras::Filtro TfProgCompras::Filtro() const {
    progcompras::Filtro f;
    // A combo with nothing chosen gives -1, which is clamped to the first column.
    f.coluna =
        static_cast<progcompras::ColunaFiltro>(std::max(0, cbColunaFiltrada->currentIndex()));
    f.somenteNaoAtendidas = ckSomenteNaoAtendidas->isChecked();
    f.somenteLiberadas = ckSomenteLiberado->isChecked();
    // Users whose purchase requests are limited to their own see only
    // their manual rows.
    f.somenteSuas = NivelPermissao(QStringLiteral("miSolicitacaoCompras.SomenteSuas")) > 0;
    const std::pair<QRadioButton*, Ordem> radios[] = {{rbCodigo, Ordem::Codigo},
                                                      {rbDescricao, Ordem::Descricao},
                                                      {rbOrdemCompras, Ordem::OrdemCompras},
                                                      {rbData, Ordem::DataNecessidade},
                                                      {rbEvento, Ordem::Evento},
                                                      {rbLiberado, Ordem::Liberado},
                                                      {rbDataGeracaoOC, Ordem::DataGeracaoOC},
                                                      {rbInicio, Ordem::InicioOrdem}};
    // rbPrazo has no entry, so when none of the eight radios is checked the sort is by event
    // deadline. If several were checked, the last one in the table would win.
    f.ordem = Ordem::PrazoEvento;
    for (const auto& [rb, ordem] : radios)
        if (rb->isChecked())
            f.ordem = ordem;
    return f;
}

void TfProgCompras::formShow() {
    sbImprimir->setToolTip(QStringLiteral("Imprimir em ") + ImpressoraPadrao());
    // An unknown level is read-only too.
    SomenteLeitura_ = NivelPermissao(QString::fromLatin1(kItemMenuProgramacao)) < 2;
    spExcluir->setEnabled(!SomenteLeitura_);

    // Colours the user saved replace the constructor's defaults one frame at a time; a null value
    // keeps that frame's default.
    auto cores = Procedimento("C_BUSCACONFIGCORES");
    cores->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
    cores->execProc();
    const std::pair<QFrame*, const char*> shapes[] = {{shFrenteAtrasado, "XFRENTEATRASADO"},
                                                      {shFundoAtrasado, "XFUNDOATRASADO"},
                                                      {shFrenteAtrasando, "XFRENTEATRASANDO"},
                                                      {shFundoAtrasando, "XFUNDOATRASANDO"}};
    for (const auto& [shape, nome] : shapes) {
        const kovrel::db::Param& cor = cores->paramByName(QString::fromLatin1(nome));
        if (cor.isNull())
            continue;
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, kovrel::ui::colorFromNumber(cor.asInteger()));
        shape->setPalette(p);
    }

    StoredProc dicas(dmDados->Conexao(), QStringLiteral("BUSCA_CONFIG_DICAS"));
    dicas.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
    dicas.execProc();
    // Only the exact text "Sim" turns a preference on; null or any other value leaves it off.
    const auto sim = [&](const char* nome) {
        return dicas.paramByName(QString::fromLatin1(nome)).asString() == u"Sim";
    };
    {
        LoadingScope carregando(*this);
        ckSomenteNaoAtendidas->setChecked(sim("XPROGCOMPRASNAOATENDIDAS"));
        ckSomenteLiberado->setChecked(sim("XPROGCOMPRASLIBERADAS"));
        ckObservacao->setChecked(sim("XPROGCOMPRASOBSERVACAO"));
    }
    // These explicit calls apply the loaded settings in turn: the observation panel, the restored
    // grid layout, the colour hook, and finally one reload through rbCodigoClick.
    ckObservacaoClick();
    kovrel::ui::restoreGridLayout(*dbgProgCompras, SecaoGrade());
    ckUsarCoresClick();
    // Marks from an earlier show are dropped before the reload, so no stale bookmark stays marked.
    dbgProgCompras->clearMarks();
    rbCodigoClick();
    // Creating requests needs level 2 or more on its own menu item; the menu action mirrors the
    // toolbar button.
    sbNovo->setEnabled(NivelPermissao(QString::fromLatin1(kItemMenuSolicitacao)) >= 2);
    Nova1->setEnabled(sbNovo->isEnabled());
}

// The same key is used to restore the layout in formShow and to save it in FormClose.
QString TfProgCompras::SecaoGrade() const {
    return QStringLiteral("TfProgCompras.") + dbgProgCompras->objectName();
}

// Order matters here. The layout is saved while the grid still has its columns. The listener is
// removed before the form goes. The shared transaction is rolled back, so nothing the list left
// open is committed later by another action.
void TfProgCompras::FormClose() {
    kovrel::ui::saveGridLayout(*dbgProgCompras, SecaoGrade());
    if (ouvinte_ >= 0)
        ProgramacaoDeCompras->removeListener(ouvinte_);
    ouvinte_ = -1;
    dmDados->DesfazTransacao();
    if (fProgCompras == this)
        fProgCompras = nullptr;
    // The form is freed later, maybe after the data modules: it lets go of
    // the list now.
    dbgProgCompras->setDataset(nullptr);
    lookLoc->setDataset(nullptr);
    TFormBase::FormClose();
    deleteLater();
}

void TfProgCompras::AplicaFormatos() {
    // findField gives null when a field is absent, and that field is skipped. With
    // CasasDecimaisPreco 4, prices show as "#,##0.0000".
    if (auto* f = ProgramacaoDeCompras->findField(QStringLiteral("PRECO")))
        f->setDisplayFormat(MascaraCasas(ConfigSistema->CasasDecimaisPreco));
    if (auto* f = ProgramacaoDeCompras->findField(QStringLiteral("QTDADE")))
        f->setDisplayFormat(MascaraCasas(ConfigSistema->CasasDecimaisQtdade));
}

void TfProgCompras::rbCodigoClick() {
    // With the date filter off, these bounds are bound instead. They are wide enough that the date
    // condition, present in every statement, keeps each row dated from 1899-01-01 to 2099-12-30.
    QDate inf(1899, 1, 1), sup(2099, 12, 30);
    if (ckUsarFiltroData->isChecked()) {
        // An invalid date, a reversed range or no chosen column stops here, and the list stays as
        // it was.
        if (!ValidaData(*deLimInf) || !ValidaData(*deLimSup))
            return;
        if (deLimSup->date() < deLimInf->date()) {
            Aviso(14, QStringLiteral("Limite inferior deve ser menor que o superior."));
            deLimInf->setFocus();
            // Selects the typed date so the user can retype it at once.
            if (auto* edit = deLimInf->findChild<QLineEdit*>())
                edit->selectAll();
            return;
        }
        if (cbColunaFiltrada->currentIndex() < 0) {
            Aviso(15, QStringLiteral("Selecione a coluna onde o filtro de data será aplicado."));
            cbColunaFiltrada->setFocus();
            return;
        }
        inf = deLimInf->date();
        sup = deLimSup->date();
    }
    const progcompras::Filtro f = Filtro();
    Query& q = *ProgramacaoDeCompras;
    // The list is closed before the statement changes, because the statement is rebuilt for every
    // filter and sort.
    q.close();
    q.setSql(progcompras::SQLProgramacaoCompras(f));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaLogada->CodEmpresa);
    // Both bounds are bound at midnight and compared with trunc(column), so the range is inclusive
    // by day: 01/03 to 31/03 keeps a row dated 31/03 at 18:00.
    q.paramByName(QStringLiteral("xLimInf")).setAsDateTime(inf.startOfDay());
    q.paramByName(QStringLiteral("xLimSup")).setAsDateTime(sup.startOfDay());
    // xCodUsuario is in the statement only with SomenteSuas, so it is bound only then.
    if (f.somenteSuas)
        q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(UsuarioLogado->CodUsuario);
    q.open();
    AplicaFormatos();
    // The incremental search is rebound after each open and looks in the sort's column; date sorts
    // turn it off.
    lookLoc->setDataset(&q);
    lookLoc->setFieldName(progcompras::CampoOrdem(f.ordem));
    const bool porData = progcompras::OrdemPorData(f.ordem);
    lookLoc->setEnabled(!porData);
    if (!porData && isVisible()) {
        lookLoc->selectAll();
        lookLoc->setFocus();
    }
}

bool TfProgCompras::ListaVazia() const {
    return !ProgramacaoDeCompras->active() || ProgramacaoDeCompras->isEmpty();
}

int TfProgCompras::Marcadas() const {
    return dbgProgCompras->markedCount();
}

// Actions that change rows need a non-empty list and write rights. Generating an order or a price
// consultation needs level exactly 2 on its menu item and at least one mark. Splitting needs the
// configuration flag and a mark, whatever the current row.
void TfProgCompras::AtualizaMenus() {
    const bool vazia = ListaVazia();
    const bool marcadas = Marcadas() > 0;
    const bool escreve = !vazia && !SomenteLeitura_;
    Alterar1->setEnabled(escreve);
    Excluir1->setEnabled(escreve);
    N3->setEnabled(escreve);
    miLiberarCompra->setEnabled(escreve);
    Totalizar1->setEnabled(!vazia);
    OndeUsa1->setEnabled(!vazia);
    miGerarOC->setEnabled(NivelPermissao(QString::fromLatin1(kItemMenuOrdemCompra)) == 2 &&
                          marcadas);
    miGerarConsultaDePrecos->setEnabled(
        NivelPermissao(QString::fromLatin1(kItemMenuConsultaPrecos)) == 2 && marcadas);
    // This is offered only when the current row already has a purchase order.
    SelecionaitenscomamesmaOrdemdeCompras1->setEnabled(
        !vazia && !Texto(*ProgramacaoDeCompras, "ATENDIDAPOR").isEmpty());
    miDesmembrarProgramaca->setEnabled(ConfigSistema->PermiteDesmembrar != 0 && marcadas);
}

// Throws a translated Erro when the user's level on ItemMenu is below Nivel, so the caller stops
// before touching data.
void TfProgCompras::ExigeEscrita(const char* ItemMenu, int Nivel) const {
    if (NivelPermissao(QString::fromLatin1(ItemMenu)) < Nivel)
        throw Erro(TraduzMensagem(
            kNome, QStringLiteral("Você não tem permissão para executar esta operação."), 0));
}

// Passes the failure on with the active form, the active control and this unit's name; SemAviso
// goes through to TrataErro unchanged.
void TfProgCompras::TrataFalha(const kovrel::Exception& E, bool SemAviso) {
    TrataErro(E, SemAviso, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
}

// Marks are visited in list order, not marking order: bookmarks at positions 7, 2 and 5 run f at
// 2, then 5, then 7. Controls stay disabled during the walk. The original row and the controls
// come back whether f finishes or throws.
void TfProgCompras::ParaCadaMarcada(const std::function<void()>& f) {
    Query& q = *ProgramacaoDeCompras;
    QList<kovrel::db::Bookmark> marcas = dbgProgCompras->markedBookmarks();
    std::sort(marcas.begin(), marcas.end(),
              [&q](auto a, auto b) { return q.positionOf(a) < q.positionOf(b); });
    const kovrel::db::Bookmark atual = q.bookmark();
    q.disableControls();
    try {
        for (kovrel::db::Bookmark b : marcas) {
            q.gotoBookmark(b);
            f();
        }
    } catch (...) {
        q.gotoBookmark(atual);
        q.enableControls();
        throw;
    }
    q.gotoBookmark(atual);
    q.enableControls();
}

void TfProgCompras::Reabre(bool VoltaALinha) {
    Query& q = *ProgramacaoDeCompras;
    // The current row is remembered by CODPROG and ORIGEM together and found again after the
    // reopen. With VoltaALinha false or an empty list, no locate is tried.
    const bool temLinha = VoltaALinha && !ListaVazia();
    const qint64 cod = temLinha ? Inteiro(q, "CODPROG") : 0;
    const QString origem = temLinha ? Texto(q, "ORIGEM") : QString();
    q.close();
    q.open();
    AplicaFormatos();
    if (temLinha)
        q.locate(QStringLiteral("CODPROG;ORIGEM"), QVariantList{cod, origem}, {});
}

void TfProgCompras::ckUsarCoresClick() {
    const bool usa = ckUsarCores->isChecked();
    // The frames and labels are usable only while colours are on, which also keeps eventFilter
    // from opening the colour dialog.
    for (QWidget* w :
         std::initializer_list<QWidget*>{shFrenteAtrasado, shFundoAtrasado, shFrenteAtrasando,
                                         shFundoAtrasando, lAtrasado, lAtrasando})
        w->setEnabled(usa);
    if (!usa) {
        dbgProgCompras->setCellPaintHook({});
    } else {
        // Each painted row is classified from whether it has a purchase order, its
        // order-generation date (an invalid QDate when null), today and the configured purchase
        // lead time. Colours are read from the frames at paint time, so a new colour takes effect
        // on the next repaint.
        dbgProgCompras->setCellPaintHook([this](TDBGrid3D::CellPaint& c) {
            if (!c.data || c.data->datasetEmpty())
                return;
            const QVariant geracao = c.data->value(QStringLiteral("DATAGERACAOOC"));
            const progcompras::Alerta alerta = progcompras::ClassificaAlerta(
                !c.data->text(QStringLiteral("ATENDIDAPOR")).isEmpty(),
                geracao.isNull() ? QDate() : geracao.toDateTime().date(), QDate::currentDate(),
                ConfigSistema->LeadTimeCompra);
            switch (alerta) {
            case progcompras::Alerta::Atrasado:
                c.textColor = Cor(shFrenteAtrasado);
                c.background = Cor(shFundoAtrasado);
                break;
            case progcompras::Alerta::EmTempo:
                c.textColor = Cor(shFrenteAtrasando);
                c.background = Cor(shFundoAtrasando);
                break;
            // Rows without an alert get the form's default text and background colours.
            case progcompras::Alerta::Nenhum:
                c.textColor = kovrel::ui::colorFromNumber(clWindowText);
                c.background = kovrel::ui::colorFromNumber(clWindow);
                break;
            }
        });
    }
    // Repaints so the hook change shows without waiting for the next scroll.
    dbgProgCompras->viewport()->update();
}

// The frames' palettes hold the chosen colours; painting and saving both read them through this
// method.
QColor TfProgCompras::Cor(const QFrame* Shape) const {
    return Shape->palette().color(QPalette::Window);
}

void TfProgCompras::ckUsarFiltroDataClick() {
    const bool usa = ckUsarFiltroData->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_->lDe, ui_->lAte, deLimInf, deLimSup, btAplicar,
                                         ui_->lUtilizarFiltro, cbColunaFiltrada})
        w->setEnabled(usa);
    // Reloads at once, so turning the filter off also drops a period applied before.
    rbCodigoClick();
}

void TfProgCompras::ckObservacaoClick() {
    pObservacao->setVisible(ckObservacao->isChecked());
}

bool TfProgCompras::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse release on an enabled frame is taken, and that event is consumed; everything
    // else goes to TFormBase.
    if (event->type() == QEvent::MouseButtonRelease)
        for (QFrame* s : {shFrenteAtrasado, shFundoAtrasado, shFrenteAtrasando, shFundoAtrasando})
            if (watched == s && s->isEnabled()) {
                kovrel::ui::guard(this, [this, s] { shapeClick(s); });
                return true;
            }
    return TFormBase::eventFilter(watched, event);
}

void TfProgCompras::shapeClick(QFrame* Shape) {
    QColorDialog dialogo(Cor(Shape), this);
    // Cancelling leaves both the colour and the saved setting as they were.
    if (kovrel::ui::Dialogs::showModal(dialogo) != QDialog::Accepted)
        return;
    QPalette p = Shape->palette();
    p.setColor(QPalette::Window, dialogo.currentColor());
    Shape->setPalette(p);
    dbgProgCompras->viewport()->update();
    // All four colours are saved each time, not only the changed one.
    SalvaCores();
}

void TfProgCompras::SalvaCores() {
    // A failure is handed to TrataFalha with SemAviso true, and the new colour stays on screen for
    // this session.
    try {
        auto sp = Procedimento("C_CONFIGCORES");
        sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
        const std::pair<QFrame*, const char*> shapes[] = {{shFrenteAtrasado, "XFRENTEATRASADO"},
                                                          {shFundoAtrasado, "XFUNDOATRASADO"},
                                                          {shFrenteAtrasando, "XFRENTEATRASANDO"},
                                                          {shFundoAtrasando, "XFUNDOATRASANDO"}};
        for (const auto& [shape, nome] : shapes)
            sp->paramByName(QString::fromLatin1(nome))
                .setAsInteger(kovrel::ui::colorToNumber(Cor(shape)));
        sp->execProc();
    } catch (const kovrel::Exception& e) {
        TrataFalha(e, true);
    }
}

// Registers the form class under "TfProgCompras" on load. On unload it unregisters the class and
// clears the duplicates state, which otherwise lives for the whole module.
void RegistraUnitProgCompras(kovrel::ui::UnitRegistry& Unidades) {
    Unidades.add(
        QStringLiteral("uProgCompras"),
        [] {
            kovrel::ui::Application::instance().classes().registerClass<TfProgCompras>(
                QStringLiteral("TfProgCompras"));
        },
        [] {
            kovrel::ui::Application::instance().classes().unregisterClass(
                QStringLiteral("TfProgCompras"));
            progcompras::LimpaDuplicados();
        });
}
