/*
 * Dialog where the logged user keeps a personal list of items to quote, sees the suppliers and
 * last purchases of the current item, picks suppliers and prints the sheets. The item query drives
 * the screen: on a scroll or open, its listener calls CarregaFornecedores, which reloads the
 * available suppliers and the purchase history for the current row. Edits go through stored
 * procedures inside EmTransacao, after which the item query is reopened. Permission level gates
 * every edit through ExigeAlteracao. The observation is stored on every close in done before the
 * form closes.
 */
#include "purchasing/consultation/uConsultaPrecos.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "host/hosttext.h"
#include "purchasing/consultation/impressaoconsulta.h"
#include "purchasing/consultation/listafornecedores.h"
#include "purchasing/consultation/sqlconsultaprecos.h"
#include "purchasing/consultation/uIncItemCotar.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uNomeUnidade.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/acoespendencia.h"
#include "text/cp1252.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/richedit.h"
#include "ui_uConsultaPrecos.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

using kovrel::db::Query;
using kovrel::db::StoredProc;
using kovrel::ui::GridColumn;
using kovrel::ui::MsgDlgType;

namespace {

const QString kNome = QStringLiteral("fConsultaPrecos");
const QString kTitulo = QStringLiteral("FENKWin");

QAction* Acao(QMenu* Menu, const char* Nome, const char* Texto) {
    // The text is read as UTF-8 because the menu literals contain accented characters.
    QAction* a = Menu->addAction(QString::fromUtf8(Texto));
    a->setObjectName(QString::fromLatin1(Nome));
    return a;
}

qint64 Usuario() {
    return UsuarioLogado->CodUsuario;
}

} // namespace

TfConsultaPrecos::TfConsultaPrecos(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfConsultaPrecos) {
    ui_->setupUi(this);
    sbNovo = ui_->sbNovo;
    sbSalvar = ui_->sbSalvar;
    sbFechar = ui_->sbFechar;
    sbImprimir = ui_->sbImprimir;
    sbAnterior = ui_->sbAnterior;
    sbProximo = ui_->sbProximo;
    sbExcluir = ui_->sbExcluir;
    dbgItensCotar = ui_->dbgItensCotar;
    dbgUltimasCompras = ui_->dbgUltimasCompras;
    lbdisponiveis = ui_->lbdisponiveis;
    lbUtilizados = ui_->lbUtilizados;
    btIncluirSelecionados = ui_->btIncluirSelecionados;
    btExcluirSelecionados = ui_->btExcluirSelecionados;
    btOk = ui_->btOk;
    btCancelar = ui_->btCancelar;
    wpObs = ui_->wpObs;
    // FormActivate keeps Save disabled afterwards; Previous and Next are never re-enabled in this
    // file.
    for (QToolButton* b : {sbSalvar, sbAnterior, sbProximo})
        b->setEnabled(false);
    // The available list sorts by trade name, so obligatory and optional suppliers mix in the
    // display, whatever order they were loaded in.
    lbdisponiveis->setSortingEnabled(true);

    pmItensCotar = new QMenu(this);
    mnIncluir = Acao(pmItensCotar, "mnIncluir", "Incluir ...");
    mnAlterar = Acao(pmItensCotar, "mnAlterar", "&Alterar ...");
    mnExcluir = Acao(pmItensCotar, "mnExcluir", "&Excluir");
    mnExcluirTodos = Acao(pmItensCotar, "mnExcluirTodos", "Excluir &Todos");
    pmItensCotar->addSeparator();
    mnImprimirItensCotar = Acao(pmItensCotar, "mnImprimirItensCotar", "&Imprimir Itens a Cotar");
    pmUltimasCompras = new QMenu(this);
    mnImprimirUltimasCompras =
        Acao(pmUltimasCompras, "mnImprimirUltimasCompras", "&Imprimir Últimas Compras");
    mmPrincipal = new QMenuBar(this);
    QMenu* consulta = mmPrincipal->addMenu(QStringLiteral("&Consulta de Preços"));
    mnConsIncluir = Acao(consulta, "mnConsIncluir", "&Incluir");
    mnConsExcluir = Acao(consulta, "mnConsExcluir", "E&xcluir");
    QMenu* janela = mmPrincipal->addMenu(QStringLiteral("&Janela"));
    mnFechar = Acao(janela, "mnFechar", "&Fechar");

    for (kovrel::ui::TDBGrid3D* g : {dbgItensCotar, dbgUltimasCompras}) {
        g->setOptions(g->options() | kovrel::ui::TDBGrid3D::RowSelect);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    dbgItensCotar->setColumns(
        {GridColumn(QStringLiteral("CODIE"), QStringLiteral("Código"), 90),
         GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 160),
         GridColumn(QStringLiteral("QTDADE"), QStringLiteral("Quant"), 60)});
    // No width is given, so the column fits its title.
    GridColumn moeda(QStringLiteral("SIMBOLO"), QStringLiteral("Moeda")); // sized to its title
    moeda.alignment = Qt::AlignRight | Qt::AlignVCenter;
    dbgUltimasCompras->setColumns(
        // The date column sizes itself to the dates it shows.
        {GridColumn(QStringLiteral("DATA"), QStringLiteral("Data")),
         GridColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fornecedor"), 110),
         GridColumn(QStringLiteral("QTDADE"), QStringLiteral("Quant"), 50), moeda,
         GridColumn(QStringLiteral("PRECOUNIT"), QStringLiteral("Preço"), 60),
         GridColumn(QStringLiteral("ICMS"), QStringLiteral("ICMS"), 40),
         GridColumn(QStringLiteral("IPI"), QStringLiteral("IPI"), 40)});

    // The statements and the destinations must stay in the same order: entry i of one array fills
    // the query pointer at entry i of the other. queries_ owns the six queries, and the named
    // pointers only refer to them.
    const QString sqls[6] = {
        SQLItensCotar(),           SQLItensCotarFornec(),      SQLObsConsultaPreco(),
        SQLFornecedoresItem(true), SQLFornecedoresItem(false), SQLUltimasCompras()};
    Query** destinos[6] = {&qItensCotar, &qItensCotarFornec, &qObsConsultaPreco,
                           &qFornObrig,  &qFornOpc,          &qUltimasCompras};
    for (int i = 0; i < 6; ++i) {
        queries_[i] = std::make_unique<Query>(dmDados->Conexao());
        queries_[i]->setSql(sqls[i]);
        *destinos[i] = queries_[i].get();
    }
    dbgItensCotar->setDataset(qItensCotar);
    dbgUltimasCompras->setDataset(qUltimasCompras);
    // dsItensCotarDataChange
    qItensCotar->addListener([this, vivo = QPointer<QObject>(this)](kovrel::db::Dataset::Change c) {
        if (vivo && (c == kovrel::db::Dataset::Change::Scrolled ||
                     c == kovrel::db::Dataset::Change::Opened))
            kovrel::ui::guard(this, [this] { CarregaFornecedores(); });
    });

    setCancelButton(btCancelar);
    // Every close path ends in done, so the observation is saved on Close and Cancel too.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{sbFechar, btCancelar})
        bindModalResult(b, kovrel::ui::mrCancel);
    connectHandler(mnFechar, &QAction::triggered, [this] { setModalResult(kovrel::ui::mrCancel); });
    connectHandler(sbNovo, &QToolButton::clicked, [this] { Incluir(); });
    connectHandler(mnIncluir, &QAction::triggered, [this] { Incluir(); });
    connectHandler(mnConsIncluir, &QAction::triggered, [this] { Incluir(); });
    connectHandler(mnAlterar, &QAction::triggered, [this] { Alterar(); });
    connectHandler(sbExcluir, &QToolButton::clicked, [this] { Excluir(); });
    connectHandler(mnExcluir, &QAction::triggered, [this] { Excluir(); });
    connectHandler(mnConsExcluir, &QAction::triggered, [this] { Excluir(); });
    connectHandler(mnExcluirTodos, &QAction::triggered, [this] { ExcluirTodos(); });
    connectHandler(btIncluirSelecionados, &QPushButton::clicked,
                   [this] { btIncluirSelecionadosClick(); });
    connectHandler(btExcluirSelecionados, &QPushButton::clicked,
                   [this] { btExcluirSelecionadosClick(); });
    connectHandler(lbdisponiveis, &QListWidget::itemSelectionChanged,
                   [this] { lbdisponiveisClick(); });
    connectHandler(lbUtilizados, &QListWidget::itemSelectionChanged,
                   [this] { lbdisponiveisClick(); });
    connectHandler(sbImprimir, &QToolButton::clicked, [this] { sbImprimirClick(); });
    // OK prints like the toolbar button and does not close the dialog.
    connectHandler(btOk, &QPushButton::clicked, [this] { sbImprimirClick(); });
    connectHandler(mnImprimirItensCotar, &QAction::triggered, [this] { ImprimirItensCotar(); });
    connectHandler(mnImprimirUltimasCompras, &QAction::triggered,
                   [this] { ImprimirUltimasCompras(); });
    // Enabling is recomputed each time the popup is about to show, so it reflects the current rows
    // and permission.
    connectHandler(pmItensCotar, &QMenu::aboutToShow, [this] { FormActivate(); });
    connectHandler(dbgItensCotar, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        // A scroll area reports context-menu positions in viewport coordinates, hence the mapping
        // from the viewport.
        pmItensCotar->popup(dbgItensCotar->viewport()->mapToGlobal(p));
    });
    connectHandler(dbgUltimasCompras, &QWidget::customContextMenuRequested,
                   [this](const QPoint& p) {
                       pmUltimasCompras->popup(dbgUltimasCompras->viewport()->mapToGlobal(p));
                   });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    kovrel::ui::FormRegistry& forms = kovrel::ui::Application::instance().forms();
    // A registered item dialog is reused; otherwise one is created as a child of this form.
    fIncItemCotar = forms.find<TfIncItemCotar>(QStringLiteral("fIncItemCotar"));
    if (!fIncItemCotar)
        fIncItemCotar = new TfIncItemCotar(this);
}

TfConsultaPrecos::~TfConsultaPrecos() {
    // The grids are detached in the destructor body because the queries in queries_ are destroyed
    // after it runs.
    dbgItensCotar->setDataset(nullptr);
    dbgUltimasCompras->setDataset(nullptr);
}

bool TfConsultaPrecos::SomenteConsulta() const {
    // Level 1 is read-only; an unknown level too.
    return NivelPermissao(QString::fromLatin1(kItemMenu)) < 2;
}

void TfConsultaPrecos::ExigeAlteracao() const {
    // Throws, so every editing action stops at its first line for read-only users.
    if (SomenteConsulta())
        throw Erro(TraduzMensagem(
            kNome, QStringLiteral("Você não tem permissão para alterar os dados desta tela."), 0));
}

void TfConsultaPrecos::formShow() {
    // All three queries are scoped to the logged user and are closed before rebinding, so
    // reopening the screen re-reads current data.
    qItensCotar->close();
    qItensCotar->paramByName(QStringLiteral("xCodUsuario")).setAsInteger(Usuario());
    qItensCotar->open();
    qItensCotar->first();
    qItensCotarFornec->close();
    qItensCotarFornec->paramByName(QStringLiteral("xCodUsuario")).setAsInteger(Usuario());
    qItensCotarFornec->open();
    qObsConsultaPreco->close();
    qObsConsultaPreco->paramByName(QStringLiteral("xCodUsuario")).setAsInteger(Usuario());
    qObsConsultaPreco->open();
    // Loaded through toCp1252, the inverse of the fromCp1252 used by SalvaObservacao; with no
    // stored row, the editor starts empty.
    wpObs->loadRtf(kovrel::text::toCp1252(
        qObsConsultaPreco->isEmpty()
            ? QString()
            : qObsConsultaPreco->fieldByName(QStringLiteral("OBS"))->asString()));
    sbImprimir->setToolTip(QStringLiteral("Imprimir em [") + ImpressoraPadrao() +
                           QStringLiteral("]"));
    FormActivate();
    lbdisponiveisClick();
}

void TfConsultaPrecos::FormActivate() {
    const bool consulta = SomenteConsulta();
    // The row-dependent actions need both edit permission and at least one row, while New, Delete
    // and Include need only permission.
    const bool temLinhas = qItensCotar->active() && !qItensCotar->isEmpty();
    for (QAction* a : {mnAlterar, mnExcluir, mnExcluirTodos, mnConsIncluir, mnConsExcluir})
        a->setEnabled(!consulta && temLinhas);
    sbSalvar->setEnabled(false);
    sbNovo->setEnabled(!consulta);
    sbExcluir->setEnabled(!consulta);
    mnIncluir->setEnabled(!consulta);
}

void TfConsultaPrecos::CarregaFornecedores() {
    // Only the available list is cleared: suppliers already chosen stay in the used list while the
    // user moves between items.
    lbdisponiveis->clear();
    // With no current row, family 0 and an empty code are bound instead of reading fields.
    const bool temLinha = qItensCotar->active() && !qItensCotar->isEmpty() && !qItensCotar->eof();
    const qint64 familia =
        temLinha ? qItensCotar->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger() : 0;
    const QString codigo =
        temLinha ? qItensCotar->fieldByName(QStringLiteral("CODIE"))->asString() : QString();
    // Obligatory suppliers are loaded first and arrive preselected; optional ones arrive
    // unselected.
    for (Query* q : {qFornObrig, qFornOpc}) {
        q->close();
        q->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaLogada->CodEmpresa);
        q->paramByName(QStringLiteral("xCodFamilia")).setAsInteger(familia);
        q->paramByName(QStringLiteral("xCodIE")).setAsString(codigo);
        q->open();
        for (q->first(); !q->eof(); q->next())
            AdicionaFornecedor(*lbdisponiveis,
                               {q->fieldByName(QStringLiteral("CODPESSOA"))->asInteger(),
                                q->fieldByName(QStringLiteral("FANTASIA"))->asString()},
                               q == qFornObrig);
    }
    // The purchase history follows the same current item and company.
    qUltimasCompras->close();
    qUltimasCompras->paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(EmpresaLogada->CodEmpresa);
    qUltimasCompras->paramByName(QStringLiteral("xCodFamilia")).setAsInteger(familia);
    qUltimasCompras->paramByName(QStringLiteral("xCodIE")).setAsString(codigo);
    qUltimasCompras->open();
    FormActivate();
    lbdisponiveisClick();
}

void TfConsultaPrecos::Incluir() {
    ExigeAlteracao();
    fIncItemCotar->setWindowTitle(QStringLiteral(" FENKWin - Inclusão de Item a Cotar"));
    // The same mode letter later decides XNOVO in SalvaItemCotar.
    fIncItemCotar->AtribuiModo(QStringLiteral("I"));
    fIncItemCotar->PermiteServicos(false);
    // The item is saved only when the dialog ends with OK.
    if (fIncItemCotar->showModal() == kovrel::ui::mrOk)
        SalvaItemCotar(QStringLiteral("I"));
}

void TfConsultaPrecos::Alterar() {
    ExigeAlteracao();
    // The permission check runs first, so a read-only user is refused even on an empty list.
    if (qItensCotar->isEmpty())
        return;
    fIncItemCotar->setWindowTitle(QStringLiteral(" FENKWin - Alteração de Item a Cotar"));
    fIncItemCotar->AtribuiModo(QStringLiteral("A"));
    fIncItemCotar->PermiteServicos(false);
    fIncItemCotar->CarregaItemCotar(
        QStringLiteral("Item"), qItensCotar->fieldByName(QStringLiteral("CODIE"))->asString(),
        qItensCotar->fieldByName(QStringLiteral("DESCRICAO"))->asString(),
        static_cast<int>(qItensCotar->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
        qItensCotar->fieldByName(QStringLiteral("QTDADE"))->asFloat());
    if (fIncItemCotar->showModal() == kovrel::ui::mrOk)
        SalvaItemCotar(QStringLiteral("A"));
}

void TfConsultaPrecos::ReabreItensCotar() {
    qItensCotar->close();
    qItensCotar->open();
}

void TfConsultaPrecos::SalvaItemCotar(const QString& Modo) {
    ExigeAlteracao();
    // Read before the transaction, so the same code is relocated after the list is reopened.
    const QString codigo = fIncItemCotar->CodigoItem();
    // A refusal rolls back what it began: nothing is left for a later
    // commit.
    EmTransacao([&] {
        StoredProc sp(dmDados->Conexao(), QStringLiteral("C_SALVA_ITEMCOTAR"));
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
        sp.paramByName(QStringLiteral("XQTDADE")).setAsFloat(fIncItemCotar->QtdadeItem());
        sp.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(fIncItemCotar->CodFamiliaItem());
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(codigo);
        sp.paramByName(QStringLiteral("XNOVO"))
            .setAsString(Modo == u"I" ? QStringLiteral("S") : QStringLiteral("N"));
        sp.execProc();
        if (sp.paramByName(QStringLiteral("XRESULTADO")).asInteger() == 0)
            throw Erro(TraduzMensagem(
                kNome, QStringLiteral("Item já está na lista de material a consultar."), 9));
    });
    // Reopened outside the transaction so the grid shows the saved row, and locate brings the
    // cursor back to it.
    ReabreItensCotar();
    qItensCotar->locate(QStringLiteral("CODIE"), codigo);
}

void TfConsultaPrecos::Excluir() {
    ExigeAlteracao();
    if (!qItensCotar->active() || qItensCotar->isEmpty())
        return;
    if (Confirma(kNome, kTitulo,
                 QStringLiteral("Confirma a eliminação deste item da lista de material a cotar ?"),
                 5) != kovrel::ui::mrYes)
        return;
    EmTransacao([&] {
        StoredProc sp(dmDados->Conexao(), QStringLiteral("C_APAGA_ITEMCOTAR"));
        // The user code comes from the row; the item query is filtered by the logged user, so it
        // matches Usuario().
        sp.paramByName(QStringLiteral("XCODUSUARIO"))
            .setAsInteger(qItensCotar->fieldByName(QStringLiteral("CODUSUARIO"))->asInteger());
        sp.paramByName(QStringLiteral("XCODFAMILIA"))
            .setAsInteger(qItensCotar->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
        sp.paramByName(QStringLiteral("XCODIE"))
            .setAsString(qItensCotar->fieldByName(QStringLiteral("CODIE"))->asString());
        sp.execProc();
    });
    ReabreItensCotar();
}

void TfConsultaPrecos::ExcluirTodos() {
    ExigeAlteracao();
    if (Confirma(kNome, kTitulo,
                 QStringLiteral(
                     "Confirma a eliminação de todos os itens da lista de material a cotar ?"),
                 8) != kovrel::ui::mrYes)
        return;
    ExcluiTudo();
    // Refreshes the selection buttons after the lists are cleared.
    lbdisponiveisClick();
}

void TfConsultaPrecos::ExcluiTudo() {
    ExigeAlteracao();
    {
        // The row walk below would otherwise move the grid row by row; the local Reativa restores
        // the controls on any exit, including an exception from the transaction.
        qItensCotar->disableControls();
        struct Reativa {
            Query* q;
            ~Reativa() { q->enableControls(); }
        } reativa{qItensCotar};
        // Every item deletion and the observation deletion run in a single EmTransacao call.
        EmTransacao([&] {
            StoredProc apaga(dmDados->Conexao(), QStringLiteral("C_APAGA_ITEMCOTAR"));
            for (qItensCotar->first(); !qItensCotar->eof(); qItensCotar->next()) {
                apaga.paramByName(QStringLiteral("XCODUSUARIO"))
                    .setAsInteger(
                        qItensCotar->fieldByName(QStringLiteral("CODUSUARIO"))->asInteger());
                apaga.paramByName(QStringLiteral("XCODFAMILIA"))
                    .setAsInteger(
                        qItensCotar->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
                apaga.paramByName(QStringLiteral("XCODIE"))
                    .setAsString(qItensCotar->fieldByName(QStringLiteral("CODIE"))->asString());
                apaga.execProc();
            }
            StoredProc obs(dmDados->Conexao(), QStringLiteral("C_APAGA_OBSCONSULTAPRECO"));
            obs.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
            obs.execProc();
        });
    }
    // Reached only if the transaction completed, so a failure leaves the editor and lists as they
    // were.
    wpObs->clear();
    lbdisponiveis->clear();
    lbUtilizados->clear();
    ReabreItensCotar();
}

void TfConsultaPrecos::btIncluirSelecionadosClick() {
    IncluiSelecionados(*lbdisponiveis, *lbUtilizados);
    lbdisponiveisClick();
}

void TfConsultaPrecos::btExcluirSelecionadosClick() {
    ExcluiSelecionados(*lbUtilizados);
    lbdisponiveisClick();
}

void TfConsultaPrecos::lbdisponiveisClick() {
    // Each button is enabled only while its list has a selection.
    btIncluirSelecionados->setEnabled(!lbdisponiveis->selectedItems().isEmpty());
    btExcluirSelecionados->setEnabled(!lbUtilizados->selectedItems().isEmpty());
}

void TfConsultaPrecos::sbImprimirClick() {
    // A print needs at least one item in the user's list.
    if (!qItensCotar->active() || qItensCotar->isEmpty()) {
        Mensagem(kNome, QStringLiteral("Nenhum item selecionado para ser cotado."),
                 MsgDlgType::Warning, kTitulo, 2);
        return;
    }
    if (Confirma(kNome, kTitulo, QStringLiteral("Confirma a impressão desta Consulta de Preços ?"),
                 7) != kovrel::ui::mrYes)
        return;
    TImpressaoConsulta impressao;
    impressao.Conexao = dmDados->Conexao();
    impressao.ItensCotar = qItensCotar;
    impressao.ItensCotarFornec = qItensCotarFornec;
    impressao.Empresa = EmpresaLogada;
    impressao.Usuario = UsuarioLogado;
    // Without system configuration, an empty mail folder is passed.
    impressao.PastaEmail =
        ConfigSistema ? kovrel::host::readHostText(ConfigSistema->PastaEmail) : QString();
    try {
        // The returned counts are not used here, because ImprimeFolhas shows its own messages; its
        // exceptions go to TrataErro.
        ImprimeFolhas(impressao, Fornecedores(*lbUtilizados), wpObs->rtf());
    } catch (const kovrel::Exception& e) {
        TrataErro(e, true, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
    }
}

void TfConsultaPrecos::ImprimirItensCotar() {
    QStringList colunas;
    // One entry per grid column, so the list keeps the grid's column count.
    for (int i = 0; i < dbgItensCotar->columns().size(); ++i)
        colunas << QStringLiteral("0");
    AssistenteConsulta(dbgItensCotar, qItensCotar,
                       {TraduzMensagem(kNome, QStringLiteral("Itens Para Cotação de Preços"), 10),
                        QString(), QStringLiteral("0")},
                       {QStringLiteral("xCodUsuario"), QString::number(Usuario())}, colunas,
                       QString());
}

void TfConsultaPrecos::ImprimirUltimasCompras() {
    // The history is tied to the current item, so nothing is printed without one.
    if (!qItensCotar->active() || qItensCotar->isEmpty())
        return;
    QStringList colunas;
    for (int i = 0; i < dbgUltimasCompras->columns().size(); ++i)
        colunas << QStringLiteral("0");
    const QString codigo = qItensCotar->fieldByName(QStringLiteral("CODIE"))->asString();
    AssistenteConsulta(
        dbgUltimasCompras, qUltimasCompras,
        {TraduzMensagem(kNome, QStringLiteral("Últimas Compras - ") + codigo, 11), QString(),
         QStringLiteral("0")},
        {QStringLiteral("xCodEmpresa"), QString::number(EmpresaLogada->CodEmpresa),
         QStringLiteral("xCodFamilia"),
         QString::number(qItensCotar->fieldByName(QStringLiteral("CODFAMILIA"))->asInteger()),
         QStringLiteral("xCodIE"), codigo},
        colunas, QString());
}

void TfConsultaPrecos::SalvaObservacao() {
    // The user's own note: stored on every close, read-only users too.
    EmTransacao([&] {
        StoredProc sp(dmDados->Conexao(), QStringLiteral("C_SALVA_OBSCONSULTAPRECO"));
        // Converted with fromCp1252, the inverse of the load in formShow.
        sp.paramByName(QStringLiteral("XOBS")).setAsMemo(kovrel::text::fromCp1252(wpObs->rtf()));
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
        sp.execProc();
    });
}

void TfConsultaPrecos::done(int result) {
    // FormClose: a failure to store the observation keeps the screen open.
    try {
        SalvaObservacao();
    } catch (const kovrel::Exception& e) {
        kovrel::ui::Application::instance().showException(e);
        return;
    }
    // Reached only after the observation was stored, so the dialog closes only on a successful
    // save.
    Form::done(result);
}

void AbreConsultaPrecos() {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    auto* tela = aplicacao.forms().find<TfConsultaPrecos>(kNome);
    // An existing instance is reused; otherwise a new one is created.
    if (!tela)
        tela = aplicacao.createForm<TfConsultaPrecos>();
    tela->showModal();
    // After the modal run, the instance registered under the name is deleted, so the next call
    // builds a fresh screen.
    delete aplicacao.forms().find<TfConsultaPrecos>(kNome);
}
