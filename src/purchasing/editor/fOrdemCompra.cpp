/*
 * Edits purchase orders in a maximized modal window. AbreOrdemCompra opens the order list, builds
 * the one editor (pointed to by fOrdemCompra) and shows it, and FormActivate then picks what to
 * show from Modo: "A" shows the list's current order read-only, "I" starts a blank order, and "G"
 * and "C" start a new order already filled with a supplier and project taken from a programming or
 * from a quotation. The order's header is held in the OrdemCompra record and its lines in the
 * temporary table TabelaTemporariaOC, while stored procedures of the "vedezu" database find, lock,
 * unlock, delete and copy orders. Changing or deleting first takes a per-order lock with
 * TomaBloqueio. Every way of leaving an order (new, navigation, the open-orders filter, close)
 * goes through DestroiOrdemCompra, which offers to save or drop the changes, rolls back the open
 * transaction and frees the lock.
 */
#include "purchasing/editor/fOrdemCompra.h"

#include "costcentres/apportionment/uGerenteRateioCC.h"
#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "datamodules/dmGeralSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "purchasing/condition/uCadastroCondicaoEspecialOrdemCompra.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/listaordens.h"
#include "purchasing/lines/uItemOrdemCompra.h"
#include "purchasing/lines/uPesqItensCompras.h"
#include "purchasing/lines/uServicoOrdem.h"
#include "purchasing/order/observacaooc.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "purchasing/order/uOrdemCompra.h"
#include "purchasing/quotation/uGerenteConsultaCotacao.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/formregistry.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui/radiogroup.h"
#include "ui/richedit.h"
#include "ui_fOrdemCompra.h"

#include <QAction>
#include <QFile>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

using kovrel::db::StoredProc;
using kovrel::ui::MsgDlgType;

// Points to the one open editor: set by the constructor and cleared by FormClose and the
// destructor. While it is set, AbreOrdemCompra refuses to open another editor.
TfOrdemCompra* fOrdemCompra = nullptr;

namespace {

const QString kNome = QStringLiteral("fOrdemCompra");
const QString kTitulo = QStringLiteral("FENKWin");

// The action gets its object name and, only when a key sequence is given, a shortcut; callers keep
// the returned pointer to enable and connect it.
QAction* Acao(QMenu* Menu, const char* Nome, const char* Texto,
              const QKeySequence& Atalho = QKeySequence()) {
    QAction* a = Menu->addAction(QString::fromUtf8(Texto));
    a->setObjectName(QString::fromLatin1(Nome));
    if (!Atalho.isEmpty())
        a->setShortcut(Atalho);
    return a;
}

int Empresa() {
    // With no company logged in, the procedures get 0 instead of the pointer being dereferenced.
    return EmpresaLogada ? EmpresaLogada->CodEmpresa : 0;
}

int Usuario() {
    // With no user logged in, the procedures get 0 instead of the pointer being dereferenced.
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

// A stored procedure of the ERP database, by name.
std::unique_ptr<StoredProc> Procedimento(const char* Nome) {
    // Each call returns a new procedure object owned by the caller; the constructor keeps four of
    // them in procs_ for reuse across calls.
    auto sp = std::make_unique<StoredProc>();
    sp->setDatabaseName(QStringLiteral("vedezu"));
    sp->setStoredProcName(QString::fromLatin1(Nome));
    return sp;
}

// The date of an output parameter; a null date for NULL or 0.
QDate DataDe(const kovrel::db::Param& p) {
    return p.isNull() ? QDate() : p.asDateTime().date();
}

// The forms the editor uses, made when the application has none of that
// name (they may be open already for another screen).
template <class T> void CriaSeFaltar(const char* Nome, QWidget* Dono) {
    // The form is made with Dono as its parent only when the registry has none of that name;
    // FormClose deletes it again through LiberaSeExistir.
    if (!kovrel::ui::Application::instance().forms().find<T>(QString::fromLatin1(Nome)))
        new T(Dono);
}

template <class T> void LiberaSeExistir(const char* Nome) {
    // If the registry finds nothing, this deletes a null pointer, which does nothing.
    delete kovrel::ui::Application::instance().forms().find<T>(QString::fromLatin1(Nome));
}

} // namespace

TfOrdemCompra::TfOrdemCompra(QWidget* parent) : Form(kNome, parent), ui_(new Ui::TfOrdemCompra) {
    ui_->setupUi(this);
    // The header's names and the lines need the screen's width: at its
    // designed size a 1366x768 screen would cut them.
    setWindowState(windowState() | Qt::WindowMaximized);
    fOrdemCompra = this;

    // The tables are owned by tabela_ and tOC_; TabelaTemporariaOC and tOC only point to them and
    // are valid only while this editor lives.
    tabela_ = std::make_unique<kovrel::db::Table>();
    TabelaTemporariaOC = tabela_.get();
    tOC_ = std::make_unique<kovrel::db::Table>();
    tOC_->setDatabaseName(QStringLiteral("vedezu"));
    tOC_->setTableName(QStringLiteral("OC"));
    tOC = tOC_.get();
    // The position of each name matters: indices 0 to 3 are given to the four named procedure
    // pointers just below.
    const char* const nomes[4] = {"C_ACHAORDEMCOMPRACODIGO", "CAD_ACHAPESSOACODIGO",
                                  "CAD_INSPECAOOC", "CAD_ACHAUSUARIONOME"};
    for (int i = 0; i < 4; ++i)
        procs_[i] = Procedimento(nomes[i]);
    spAchaOrdemCompra = procs_[0].get();
    spAchaPessoa = procs_[1].get();
    CAD_INSPECAOOC = procs_[2].get();
    CAD_ACHAUSUARIONOME = procs_[3].get();

    Ui::TfOrdemCompra& u = *ui_;
    // Both user boxes read the same list, which FormActivate reopens each time the screen is
    // activated.
    u.cbSolicitante->setListSource(dmGeralSQL->qUsuarioSenha);
    u.cbComprador->setListSource(dmGeralSQL->qUsuarioSenha);
    for (kovrel::ui::LookupCombo* c : {u.cbSolicitante, u.cbComprador}) {
        c->setKeyField(QStringLiteral("CODUSUARIO"));
        c->setListField(QStringLiteral("USERNAME"));
    }
    u.cbCondPgto->setListSource(dmDados->CondPgto);
    u.cbCondPgto->setKeyField(QStringLiteral("CODCONDPGTO"));
    u.cbCondPgto->setListField(QStringLiteral("DESCRICAO"));
    u.cbMoeda->setListSource(dmGeralSQL->qMoedas);
    u.cbMoeda->setKeyField(QStringLiteral("CODMOEDA"));
    u.cbMoeda->setListField(QStringLiteral("SIMBOLO"));
    u.DBLCBStatusOC->setListSource(dmCadastroSQL->qStatusOC);
    u.DBLCBStatusOC->setKeyField(QStringLiteral("CODSTATUS"));
    u.DBLCBStatusOC->setListField(QStringLiteral("DESCRICAO"));
    for (kovrel::ui::TNumEdit* n : {u.laTotalCompras, u.neTotalFaturar, u.neAux})
        n->setDecimals(2);

    // The menus must exist before LigaEventos, which connects their actions.
    CriaMenus();
    LigaEventos();
    LigaLinhas();

    // FormCreate.
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    // Helper forms used by the line editors; FormClose deletes them again.
    CriaSeFaltar<TfItemOrdemCompra>("fItemOrdemCompra", this);
    CriaSeFaltar<TfServicoOrdem>("fServicoOrdem", this);
    CriaSeFaltar<TfPesqItensCompras>("fPesqItensCompras", this);
    ConsultaCotacao();
    // The lookups are reopened so the boxes list the current currencies, payment conditions and
    // statuses.
    for (kovrel::db::Query* q : {dmGeralSQL->qMoedas, dmDados->CondPgto}) {
        q->close();
        q->open();
    }
    dmCadastroSQL->qStatusOC->close();
    dmCadastroSQL->qStatusOC->open();
    ItensRetirados.clear();
}

TfOrdemCompra::~TfOrdemCompra() {
    // The header's filter goes first: the controls' focus leaving while
    // the window is taken apart must not reach an editor that is gone.
    delete filtroCabecalho_;
    filtroCabecalho_ = nullptr;
    // An edit still open when the window goes ends with it.
    LiberaBloqueio();
    // The grid is detached from its dataset before the owned tables are destroyed along with the
    // members.
    ui_->DBGItens->setDataset(nullptr);
    // The order record is freed and the pointer nulled, so nothing below can reach a freed record.
    LiberaOrdemCompra(OrdemCompra);
    OrdemCompra = nullptr;
    // The global is cleared only if it still points to this editor.
    if (fOrdemCompra == this)
        fOrdemCompra = nullptr;
}

void TfOrdemCompra::CriaMenus() {
    mmOrdemCompra = new QMenuBar(this);
    // The bar is set into the form's layout so that it sits above the content.
    layout()->setMenuBar(mmOrdemCompra);
    QMenu* oc = mmOrdemCompra->addMenu(QStringLiteral("&Ordem de Compra"));
    oc->setObjectName(QStringLiteral("miOrdemCompra"));
    miNovo = Acao(oc, "miNovo", "Novo", QKeySequence(Qt::CTRL | Qt::Key_N));
    miAlterar = Acao(oc, "miAlterar", "Alterar", QKeySequence(Qt::CTRL | Qt::Key_A));
    miSalvar = Acao(oc, "miSalvar", "Salvar", QKeySequence(Qt::CTRL | Qt::Key_S));
    miExcluir = Acao(oc, "miExcluir", "Excluir", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    miCopiar = Acao(oc, "miCopiar", "C&opiar", QKeySequence(Qt::CTRL | Qt::Key_Y));
    miImprimir =
        Acao(oc, "miImprimir", "Imprimir Ordem de Compras ...", QKeySequence(Qt::CTRL | Qt::Key_I));
    miAssistente = Acao(oc, "miAssistente", "&Assitente de Consultas/Relatórios");
    QMenu* exibir = mmOrdemCompra->addMenu(QStringLiteral("&Exibir"));
    exibir->setObjectName(QStringLiteral("miExibir"));
    miPrimeira = Acao(exibir, "miPrimeira", "P&rimeira Ordem");
    miAnterior = Acao(exibir, "miAnterior", "Ordem Anterior", QKeySequence(Qt::CTRL | Qt::Key_T));
    miProxima = Acao(exibir, "miProxima", "Próxima Ordem", QKeySequence(Qt::CTRL | Qt::Key_P));
    miUltima = Acao(exibir, "miUltima", "Última &Ordem");
    QMenu* janela = mmOrdemCompra->addMenu(QStringLiteral("&Janela"));
    janela->setObjectName(QStringLiteral("miJanela"));
    miFechar = Acao(janela, "miFechar", "&Fechar", QKeySequence(Qt::ALT | Qt::Key_F));
    // Saving starts disabled; HabilitaSalvar turns it on and off.
    miSalvar->setEnabled(false);

    pmObs = new QMenu(this);
    pmObs->setObjectName(QStringLiteral("pmObs"));
    miImportarRTF = Acao(pmObs, "miImportarRTF", "&Importar de Arquivo RTF ...");
    miSalvarRTF = Acao(pmObs, "miSalvarRTF", "&Salvar em Arquivo RTF ...");

    pmItens = new QMenu(this);
    pmItens->setObjectName(QStringLiteral("pmItens"));
    Incluir1 = Acao(pmItens, "Incluir1", "Adicionar Item de Estoque...");
    Incluirservio1 = Acao(pmItens, "Incluirservio1", "Adicionar Etapa/Serviço...");
    miObsItem = Acao(pmItens, "miObsItem", "Observações deste Item");
    miConciliacao = Acao(pmItens, "miConciliacao", "Conciliação...");
    miBaixaItem = Acao(pmItens, "miBaixaItem", "Baixar este Item");
    Excluir2 = Acao(pmItens, "Excluir2", "Excluir");
    ui_->DBGItens->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(ui_->DBGItens, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        // The request position is relative to the grid's viewport, so it is mapped from the
        // viewport rather than from the grid.
        pmItens->popup(ui_->DBGItens->viewport()->mapToGlobal(p));
    });
    QTextEdit* obs = ui_->mObs->editor();
    obs->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHandler(obs, &QWidget::customContextMenuRequested,
                   [this, obs](const QPoint& p) { pmObs->popup(obs->mapToGlobal(p)); });
}

void TfOrdemCompra::LigaEventos() {
    Ui::TfOrdemCompra& u = *ui_;
    // Wraps a pointer to a handler member in a lambda so that buttons and actions can share one
    // connect call.
    const auto liga = [this](auto* fonte, auto sinal, void (TfOrdemCompra::*h)()) {
        connectHandler(fonte, sinal, [this, h] { (this->*h)(); });
    };
    // Each tuple ties a toolbar button and its menu action to one handler, so both run the same
    // code; HabilitaComandos enables them in pairs.
    for (auto [botao, acao, h] :
         {std::tuple{u.sbNovo, miNovo, &TfOrdemCompra::sbNovoClick},
          std::tuple{u.sbAlterar, miAlterar, &TfOrdemCompra::sbAlterarClick},
          std::tuple{u.spExcluir, miExcluir, &TfOrdemCompra::spExcluirClick},
          std::tuple{u.sbImprimir, miImprimir, &TfOrdemCompra::sbImprimirClick},
          std::tuple{u.sbAnterior, miAnterior, &TfOrdemCompra::AnteriorClick},
          std::tuple{u.sbProximo, miProxima, &TfOrdemCompra::ProximaClick}}) {
        liga(botao, &QToolButton::clicked, h);
        liga(acao, &QAction::triggered, h);
    }
    liga(miCopiar, &QAction::triggered, &TfOrdemCompra::CopiarClick);
    liga(miPrimeira, &QAction::triggered, &TfOrdemCompra::PrimeiraClick);
    liga(miUltima, &QAction::triggered, &TfOrdemCompra::UltimaClick);
    liga(miAssistente, &QAction::triggered, &TfOrdemCompra::AssistenteClick);
    connectHandler(u.sb_salvar, &QToolButton::clicked, [this] { SalvamentoOrdemCompra(); });
    connectHandler(miSalvar, &QAction::triggered, [this] { SalvamentoOrdemCompra(); });
    // Closing goes through done, so FormClose can still refuse when the user cancels or a save
    // fails.
    connectHandler(u.sbFechar, &QToolButton::clicked, [this] { done(kovrel::ui::mrCancel); });
    connectHandler(miFechar, &QAction::triggered, [this] { done(kovrel::ui::mrCancel); });
    connectChange(u.cbOdemCompraAberta, &QCheckBox::clicked, [this] { cbOdemCompraAbertaClick(); });
    LigaCabecalho();
}

int TfOrdemCompra::MostraOrdem() {
    // Clearing Ativado_ makes the next formShow run FormActivate once for this showing.
    CriaTabelaTemporaria(*TabelaTemporariaOC, *ui_->DBGItens);
    Ativado_ = false;
    return showModal();
}

void TfOrdemCompra::AtribuiOrdemCompra(const QString& Numero) {
    NumeroOC = Numero;
    // The list of lines removed from the previous order must not carry over to the next one.
    ItensRetirados.clear();
}

void TfOrdemCompra::formShow() {
    // FormShow.
    ui_->pcOrdemCompra->setTabVisible(4, ConfigSistema && ConfigSistema->MostraInspecaoOC == 1);
    EditorLinhas().ZeraValoresAntigos();
    // The activation is the application's: once per MostraOrdem, never on
    // the window system's focus changes.
    if (!Ativado_) {
        Ativado_ = true;
        FormActivate();
    }
}

void TfOrdemCompra::HabilitaComandos(bool Novo, bool Excluir, bool Alterar, bool Copiar) {
    ui_->sbNovo->setEnabled(Novo);
    miNovo->setEnabled(Novo);
    ui_->spExcluir->setEnabled(Excluir);
    miExcluir->setEnabled(Excluir);
    ui_->sbAlterar->setEnabled(Alterar);
    miAlterar->setEnabled(Alterar);
    miCopiar->setEnabled(Copiar);
}

void TfOrdemCompra::HabilitaSalvar(bool Valor) {
    ui_->sb_salvar->setEnabled(Valor);
    miSalvar->setEnabled(Valor);
}

void TfOrdemCompra::FormActivate() {
    Ui::TfOrdemCompra& u = *ui_;
    u.pcOrdemCompra->setCurrentIndex(0);
    // Cleared on each activation; only mode "C" sets it again, from CodCotacaoOrigem.
    CodCotacao = 0;
    dmGeralSQL->qUsuarioSenha->close();
    dmGeralSQL->qUsuarioSenha->open();
    // The tooltip names the default printer as it is when the screen is activated.
    u.sbImprimir->setToolTip(QStringLiteral("Imprimir em [") + ImpressoraPadrao() +
                             QStringLiteral("]"));
    Copiando = false;
    // Tag 1 marks the host's menu entry while the editor is active, and FormClose sets it back to
    // 0. The box mirrors the menu's check inside a loading scope.
    if (fFENK && fFENK->mnuSomenteOCsAbertas) {
        fFENK->mnuSomenteOCsAbertas->setProperty("Tag", 1);
        LoadingScope carga(*this);
        u.cbOdemCompraAberta->setChecked(fFENK->mnuSomenteOCsAbertas->isChecked());
    }
    EditorLinhas().LimpaMarcaPrazo();
    TabelaTemporariaOC->open();
    HabilitaSalvar(false);

    kovrel::db::Query* lista = dmDados->OrdemCompra;
    // With no order in the list, mode "A" becomes "I"; "G" and "C" keep their mode because they
    // start a new order anyway.
    if ((!lista->active() || lista->isEmpty()) && Modo != QLatin1String("G") &&
        Modo != QLatin1String("C"))
        Modo = QStringLiteral("I");

    if (Modo == QLatin1String("A")) {
        HabilitaComandos(true, true, true, true);
        EdicaoEmCurso = false;
        // The order shown is the one at the list's current row.
        AtribuiOrdemCompra(lista->fieldByName(QStringLiteral("CodOC"))->asString());
        TestaNavegador();
        CriaOrdemCompra();
        AtribuiReadOnly(true);
    } else if (Modo == QLatin1String("I")) {
        NovaOrdemCompra();
    } else if (Modo == QLatin1String("G") || Modo == QLatin1String("C")) {
        // NovaOrdemCompra sets Modo to "I", so the "G" or "C" mode is kept aside and restored
        // afterwards.
        const QString modo = Modo;
        NovaOrdemCompra();
        Modo = modo;
        int fornecedor = 0;
        int projeto = 0;
        QString projetoUsado;
        if (modo == QLatin1String("G")) {
            kovrel::db::Query* pessoas = dmCadastroSQL->qPesqCliente;
            // The supplier is taken from the person search's current row, or 0 when that search is
            // closed or empty.
            fornecedor = pessoas->active() && !pessoas->isEmpty()
                             ? int(pessoas->fieldByName(QStringLiteral("CodPessoa"))->asInteger())
                             : 0;
            projeto = CodCCProjetosProgramacao;
            projetoUsado = CodUsadoCCProjetosProgramacao;
        } else {
            CodCotacao = CodCotacaoOrigem;
            fornecedor = CodFornecedorCotacao;
            projeto = CodCCProjetosCotacao;
            projetoUsado = CodUsadoCCProjetosCotacao;
        }
        OrdemCompra->CodFornecedor = fornecedor;
        u.edFornec->setProperty("Tag", fornecedor);
        OrdemCompra->CodCCProjetos = projeto;
        {
            LoadingScope carga(*this);
            u.edCCProjeto->setText(projetoUsado);
            u.btSelecionaCCProjeto->setProperty("Tag", projeto);
        }
        // Written after NovaOrdemCompra, whose CriaOrdemCompra cleared the temporary
        // apportionment, so the programming's project keeps 100% of it.
        if (modo == QLatin1String("G"))
            GravaRateioUnico(Empresa(), OrdemCompra->CodOC, 0, fornecedor, projeto,
                             QStringLiteral("OC"), 100);
        // The supplier's name is shown only when the person lookup finds the code.
        if (AchaPessoaCodigo(fornecedor)) {
            LoadingScope carga(*this);
            u.edFornec->setText(spAchaPessoa->paramByName(QStringLiteral("XFANTASIA")).asString());
        }
        AtualizaTabelaTemp();
        LoadingScope carga(*this);
        // The totals are computed inside the loading scope, so the fields set while calculating
        // are not taken as user edits.
        CalculaTotal();
        CalculaTotalFaturado();
    }

    if (OrdemCompra) {
        QListWidget* codigos = u.lbCodContatoTransp;
        // lbCodContatoTransp holds the codes of the rows of lbContatosTransportadora. With no
        // contacts the code is -1; otherwise the selected row is clamped, so with 3 codes and no
        // selection (-1) the first code is used.
        if (codigos->count() == 0)
            OrdemCompra->CodContatoTransp = -1;
        else {
            const int linha = u.lbContatosTransportadora->currentRow();
            OrdemCompra->CodContatoTransp =
                codigos->item(linha < 0 ? 0 : std::min(linha, codigos->count() - 1))
                    ->text()
                    .toInt();
        }
    }

    // A level below 2 makes the screen read-only whatever mode was set above; every command and
    // all editing are switched off.
    SomenteLeitura = NivelPermissao(QString::fromLatin1(kItemMenu)) < 2;
    if (SomenteLeitura) {
        HabilitaComandos(false, false, false, false);
        HabilitaSalvar(false);
        Excluir2->setEnabled(false);
        EdicaoEmCurso = false;
        AtribuiReadOnly(true);
    }
}

void TfOrdemCompra::CriaOrdemCompra() {
    // The fields are cleared before the old record is freed, and the new record is made by the
    // free function of the same name, not by this method.
    LimpaCampos();
    ui_->pcOrdemCompra->setFocus();
    LiberaOrdemCompra(OrdemCompra);
    OrdemCompra = ::CriaOrdemCompra();
    {
        LoadingScope carga(*this);
        // Today's date stays for a new order; mode "A" replaces it with the stored date.
        ui_->deData->setDate(QDate::currentDate());
    }
    // The stored order is loaded only in mode "A" and only when the lookup finds it; otherwise the
    // order stays blank.
    if (Modo == QLatin1String("A") && AchaOrdemCompraCodigo()) {
        AtualizaCamposOrdemCompra();
        ListaContatosFornecedores();
        ListaContatosTransportadoras();
        ListaItensdaOrdemCompra();
        LimpaTabelaTempCondEsp();
        ArmazenaCondPgto();
    }
    {
        LoadingScope carga(*this);
        CalculaTotal();
        // TotalFaturarOriginal is zero while CalculaTotalFaturado runs and then takes the amount
        // that calculation produced.
        TotalFaturarOriginal = 0;
        CalculaTotalFaturado();
    }
    TotalFaturarOriginal = TotalFaturar();
    // Loading counts as no change, so leaving the order right away asks nothing.
    Alterado = CondEspAlterada = ItensAlterados = false;
    HabilitaSalvar(false);
    CarregaTempDetalhes();
    // An existing order's apportionment is loaded from its saved rows; "I" and "G" start with an
    // empty one.
    if (Modo != QLatin1String("I") && Modo != QLatin1String("G"))
        CarregaRateioTemporario(QStringLiteral("OC"), Empresa(), OrdemCompra->CodOC, 0,
                                OrdemCompra->CodFornecedor);
    else
        LimpaRateioTemporario(Empresa());
}

bool TfOrdemCompra::AchaOrdemCompraCodigo() {
    // The outputs stay on spAchaOrdemCompra for AtualizaCamposOrdemCompra, so it must run right
    // after a successful call here.
    StoredProc& sp = *spAchaOrdemCompra;
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
    sp.paramByName(QStringLiteral("XCODOC")).setAsInteger(NumeroOC.toLongLong());
    sp.execProc();
    // A nonzero XCODIGO means the order exists for this company.
    return sp.paramByName(QStringLiteral("XCODIGO")).asInteger() != 0;
}

void TfOrdemCompra::AtualizaCamposOrdemCompra() {
    // Reads the outputs left by the last AchaOrdemCompraCodigo; calling it without that lookup
    // would read stale or empty values.
    StoredProc& sp = *spAchaOrdemCompra;
    const auto inteiro = [&sp](const char* nome) {
        return int(sp.paramByName(QString::fromLatin1(nome)).asInteger());
    };
    const auto texto = [&sp](const char* nome) {
        return sp.paramByName(QString::fromLatin1(nome)).asString();
    };
    const auto data = [&sp](const char* nome) {
        return DataDe(sp.paramByName(QString::fromLatin1(nome)));
    };
    TOrdemCompra& o = *OrdemCompra;
    Ui::TfOrdemCompra& u = *ui_;
    o.CodEmpresa = Empresa();
    o.CodOC = NumeroOC.toInt();
    o.CodUsuarioSolicitante = inteiro("XCODUSUARIOSOLICITANTE");
    o.CodUsuarioComprador = inteiro("XCODUSUARIOCOMPRADOR");
    o.CodUsuarioAutorizador = inteiro("XCODUSUARIOAUTORIZADOR");
    o.CodTransportadora = inteiro("XCODTRANSPORTADORA");
    o.CodFornecedor = inteiro("XCODFORNECEDOR");
    o.CodCondPgto = inteiro("XCODCONDPGTO");
    CodCondPgtoOriginal = o.CodCondPgto;
    o.CodCCContas = inteiro("XCODCCCONTAS");
    o.CodCCProjetos = inteiro("XCODCCPROJETOS");
    AtribuiValor(o, 10, texto("XCONTROLEENCAMINHAMENTO"));
    o.CodMoeda = inteiro("XCODMOEDA");
    // A stored 0 means no contact and is kept as -1, the same value FormActivate uses when no
    // transport contact is listed.
    o.CodContatoFornec = inteiro("XCODCONTATOFORNEC") == 0 ? -1 : inteiro("XCODCONTATOFORNEC");
    o.CodContatoTransp = inteiro("XCODCONTATOTRANSP") == 0 ? -1 : inteiro("XCODCONTATOTRANSP");

    {
        LoadingScope carga(*this);
        u.edCCConta->setText(texto("XCODUSADOCCCONTAS"));
        u.edCCProjeto->setText(texto("XCODUSADOCCPROJETOS"));
        u.deData->setDate(data("XDATA"));
        u.dePrazoFinanceiro->setDate(data("XPRAZOFINANCEIRO"));
        u.edtPrazoInicial->setDate(data("XPRAZOINICIAL"));
        u.dePrazoDesejado->setDate(data("XPRAZODESEJADO"));
        u.deEncaminhamento->setDate(data("XDATAENCAMINHAMENTO"));
        u.deAutorizacao->setDate(data("XDATAAUTORIZACAO"));
        // "N" in XGERARFINANCEIRO is shown as the box to skip the financial entries.
        u.checkNaoGerarFinanceiro->setChecked(texto("XGERARFINANCEIRO") == QLatin1String("N"));

        std::unique_ptr<StoredProc> usuario = Procedimento("CAD_ACHAUSUARIOCODIGO");
        usuario->paramByName(QStringLiteral("xCodUsuario")).setAsInteger(o.CodUsuarioAutorizador);
        usuario->execProc();
        // The authorizer's name is looked up by code and kept in AutorizadoPorGuardado as well as
        // shown.
        AutorizadoPorGuardado = usuario->paramByName(QStringLiteral("xUserName")).asString();
        u.eAutorizadoPor->setText(AutorizadoPorGuardado);

        u.deCompra->setDate(data("XDATACOMPRA"));
        u.deCotacao->setDate(data("XDATAENTREGACOTACOES"));
        // The dates go into the record as the edits' text, after the edits were set, so the record
        // holds them as the screen shows them.
        for (auto [tag, edit] : {std::pair{7, u.deData}, std::pair{8, u.dePrazoFinanceiro},
                                 std::pair{9, u.dePrazoDesejado}, std::pair{11, u.deEncaminhamento},
                                 std::pair{12, u.deAutorizacao}, std::pair{13, u.deCompra},
                                 std::pair{15, u.deCotacao}})
            AtribuiValor(o, tag, edit->text());
        AtribuiValor(o, 19, texto("XRESERVA1"));
        AtribuiValor(o, 20, texto("XRESERVA2"));
        AtribuiValor(o, 21, texto("XRESERVA3"));
        o.CodStatus = inteiro("XCODSTATUS");

        u.edTransp->clear();
        u.edTransp->setProperty("Tag", o.CodTransportadora);
        // The carrier's name is looked up only for a positive code; otherwise the field stays
        // empty.
        if (o.CodTransportadora > 0) {
            std::unique_ptr<StoredProc> pessoa = Procedimento("V_ACHACGC_CPF_PESSOA");
            pessoa->paramByName(QStringLiteral("xCodPessoa")).setAsInteger(o.CodTransportadora);
            pessoa->execProc();
            u.edTransp->setText(pessoa->paramByName(QStringLiteral("xNome")).asString());
        }
        kovrel::host::assignHostText(o.NomeTransportadora, u.edTransp->text());

        u.edFornec->setProperty("Tag", o.CodFornecedor);
        if (AchaPessoaCodigo(o.CodFornecedor))
            u.edFornec->setText(spAchaPessoa->paramByName(QStringLiteral("XFANTASIA")).asString());

        u.cbMoeda->setKeyValue(o.CodMoeda);
        // Three cases: with no financial entries neither radio is checked, a stored condition
        // selects the normal one, and 0 means a special condition. Auto-exclusive radios ignore
        // being unchecked, so that is switched off around the unchecking.
        if (u.checkNaoGerarFinanceiro->isChecked()) {
            u.rbNormal->setAutoExclusive(false);
            u.rbNormal->setChecked(false);
            u.rbEspecial->setChecked(false);
            u.rbNormal->setAutoExclusive(true);
        } else if (o.CodCondPgto != 0) {
            u.rbNormal->setChecked(true);
            u.btPesqCondEsp->setEnabled(false);
            u.cbCondPgto->setEnabled(true);
            u.cbCondPgto->setKeyValue(o.CodCondPgto);
        } else {
            u.rbEspecial->setChecked(true);
            u.btPesqCondEsp->setEnabled(true);
            u.cbCondPgto->setEnabled(false);
        }

        u.btSelecionaCCConta->setProperty("Tag", o.CodCCContas);
        u.btSelecionaCCProjeto->setProperty("Tag", o.CodCCProjetos);
        u.pNumeroOC->setVisible(true);
        u.pNumeroOC->setText(QString::number(o.CodOC));
        u.cbSolicitante->setKeyValue(o.CodUsuarioSolicitante);
        u.edEncaminhado->setText(kovrel::host::readHostText(o.ControleEncaminhamento));
        u.cbComprador->setKeyValue(o.CodUsuarioComprador);
        u.eAutorizadoPor->setProperty("Tag", o.CodUsuarioAutorizador);
        u.edReserva1->setText(kovrel::host::readHostText(o.Reserva1));
        u.edReserva2->setText(kovrel::host::readHostText(o.Reserva2));
        u.edReserva3->setText(kovrel::host::readHostText(o.Reserva3));
        u.DBLCBStatusOC->setKeyValue(o.CodStatus);
        CarregaObsOC(*tOC, *u.mObs, NumeroOC.toInt(), Empresa());
    }
    CarregaInspecao();
}

bool TfOrdemCompra::AchaPessoaCodigo(int Codigo) {
    // Callers read XFANTASIA from spAchaPessoa only when this returns true.
    try {
        spAchaPessoa->paramByName(QStringLiteral("XCODIGO")).setAsInteger(Codigo);
        spAchaPessoa->execProc();
        return spAchaPessoa->paramByName(QStringLiteral("XEXISTEPESSOA")).asString() ==
               QLatin1String("TRUE");
    } catch (const kovrel::Exception& e) {
        Mensagem(kNome, QStringLiteral("Ocorreu um erro ao procurar a pessoa!"), MsgDlgType::Error,
                 kTitulo, 1);
        Mensagem(kNome, e.message(), MsgDlgType::Error, kTitulo, 0);
        return false;
    }
}

void TfOrdemCompra::LimpaCampos() {
    Ui::TfOrdemCompra& u = *ui_;
    {
        LoadingScope carga(*this);
        u.pNumeroOC->clear();
        // The Tag properties carry the chosen codes; 0 means none chosen.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 u.btPesqFornec, u.btPesqTransp, u.btSelecionaCCConta, u.btSelecionaCCProjeto})
            w->setProperty("Tag", 0);
        u.edTransp->clear();
        u.edTransp->setProperty("Tag", 0);
        u.edFornec->clear();
        u.edFornec->setProperty("Tag", 0);
        for (QListWidget* l :
             {u.lbContatos, u.lbCodContatoFornec, u.lbContatosTransportadora, u.lbCodContatoTransp})
            l->clear();
        u.cbSolicitante->setKeyValue(0);
        u.cbComprador->setKeyValue(0);
        for (kovrel::ui::TDateEdit* d : {u.deData, u.deEncaminhamento, u.deCotacao, u.deAutorizacao,
                                         u.dePrazoFinanceiro, u.dePrazoDesejado, u.deCompra})
            d->clear();
        for (QLineEdit* e : {u.edEncaminhado, u.eAutorizadoPor, u.edCCConta, u.edCCProjeto,
                             u.edReserva1, u.edReserva2, u.edReserva3})
            e->clear();
        u.cbCondPgto->setKeyValue(0);
        // A cleared order starts with currency key 1.
        u.cbMoeda->setKeyValue(1);
        // A new order has no status: the box must not keep the last one's.
        u.DBLCBStatusOC->setKeyValue(QVariant());
        u.mObs->clear();
    }
    u.edtPrazoInicial->clear();
    LimpaInspecao();
}

void TfOrdemCompra::NovaOrdemCompra() {
    // EdicaoEmCurso marks an order being edited; modes "I" and "A" differ in whether it is set.
    EdicaoEmCurso = true;
    ui_->pNumeroOC->setVisible(false);
    // DestroiOrdemCompra runs with its default questions; after sbNovoClick has already asked, the
    // flags are clear and nothing is asked here.
    DestroiOrdemCompra();
    // Number "0" marks an order not yet saved.
    AtribuiOrdemCompra(QStringLiteral("0"));
    Modo = QStringLiteral("I");
    // The previous order's lines and special conditions are cleared before the new record is made.
    LimpaTabelaTemp(*TabelaTemporariaOC);
    LimpaTabelaTempCondEsp();
    TabelaTemporariaOC->refresh();
    CriaOrdemCompra();
    TestaNavegador();
    HabilitaComandos(false, false, false, false);
    {
        LoadingScope carga(*this);
        ui_->checkNaoGerarFinanceiro->setChecked(false);
        // The payment condition starts anew, not as the order shown before.
        ui_->rbNormal->setChecked(true);
        const QString arquivo =
            EmpresaLogada ? kovrel::host::readHostText(EmpresaLogada->ArquivoObsOC) : QString();
        QFile f(arquivo);
        // The company's default observation is loaded only when its file is configured, exists and
        // opens; otherwise the observation stays empty.
        if (!arquivo.isEmpty() && f.exists() && f.open(QIODevice::ReadOnly))
            ui_->mObs->loadRtf(f.readAll());
    }
    AtribuiReadOnly(false);
    ui_->cbSolicitante->setFocus();
}

void TfOrdemCompra::DesfazProgramacaoProvisoria() {
    // Committed on its own: the discard that follows must not undo it.
    dmDados->IniciaTransacao();
    try {
        std::unique_ptr<StoredProc> sp = Procedimento("C_DESFAZPROGPAGARPROV");
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
        sp->paramByName(QStringLiteral("XCODOC")).setAsInteger(NumeroOC.toLongLong());
        sp->execProc();
        dmDados->ConfirmaTransacao();
    } catch (...) {
        // Any failure is rolled back and passed on to the caller.
        dmDados->DesfazTransacao();
        throw;
    }
}

bool TfOrdemCompra::DestroiOrdemCompra(int Pergunta, int Aviso) {
    // A failed save returns false and keeps the order and its lock; a successful one clears the
    // screen and frees the record.
    const auto salvou = [this] {
        if (!SalvamentoOrdemCompra())
            return false;
        LimpaCampos();
        LimpaTempDetalhes();
        LiberaOrdemCompra(OrdemCompra);
        OrdemCompra = nullptr;
        return true;
    };
    bool resultado = true;
    bool descarta = true;
    // With nothing changed nothing is asked and the order is simply dropped.
    if (Alterado || ItensAlterados || CondEspAlterada) {
        const int r = ConfirmaCancela(kNome, kTitulo,
                                      QStringLiteral("Deseja salvar as alterações?"), Pergunta);
        // Yes saves; No drops (asking about a changed condition first); any other answer, such as
        // Cancel, keeps editing.
        if (r == kovrel::ui::mrYes) {
            // The edit goes on when the save failed.
            if (!salvou())
                return false;
            descarta = false;
        } else if (r != kovrel::ui::mrNo) {
            return false; // "Cancelar": editing goes on, the lock stays
        } else if (CondEspAlterada) {
            const int s = Confirma(
                kNome, kTitulo,
                QStringLiteral("Uma condição de pagamento foi alterada. Caso a ordem de compra não "
                               "seja salva a programação financeira não será atualizada e não "
                               "haverá garantia da veracidade dos dados. Deseja salvar a ordem de "
                               "compra?"),
                Aviso);
            if (s == kovrel::ui::mrYes) {
                if (!salvou())
                    return false;
                descarta = false;
            } else if (Modo == QLatin1String("A")) {
                DesfazProgramacaoProvisoria();
            }
        }
    }
    if (descarta) {
        LimpaCampos();
        dmDados->DesfazTransacao();
        // After dropping the order, Delete and Change follow the permission, while New and Copy
        // keep their current state.
        HabilitaComandos(ui_->sbNovo->isEnabled(), !SomenteLeitura, !SomenteLeitura,
                         miCopiar->isEnabled());
        LiberaOrdemCompra(OrdemCompra);
        OrdemCompra = nullptr;
    }
    // The order is left: what was changed in it is saved or dropped, and
    // whatever shows next must not ask about it again.
    Alterado = ItensAlterados = CondEspAlterada = false;
    EdicaoEmCurso = false;
    // Any transaction still open is rolled back before the lock is released.
    dmDados->DesfazTransacao();
    LiberaBloqueio();
    return resultado;
}

void TfOrdemCompra::sbNovoClick() {
    // A read-only user gets the permission message and nothing changes.
    if (!ExigeAlteracao())
        return;
    // The questions are asked once, here, with their own numbers: the
    // new order then finds nothing changed.
    if (DestroiOrdemCompra(57, 58))
        NovaOrdemCompra();
}

void TfOrdemCompra::TestaNavegador() {
    kovrel::db::Query* lista = dmDados->OrdemCompra;
    const bool nova = Modo == QLatin1String("I");
    const bool temLista = lista->active() && !lista->isEmpty();
    // recNo counts from 1; with 5 orders at row 5, Next and Last are off and Previous and First
    // are on. A new order switches off all four.
    const bool fim = !temLista || lista->recNo() >= lista->recordCount();
    const bool inicio = !temLista || lista->recNo() <= 1;
    ui_->sbProximo->setEnabled(!fim && !nova);
    miProxima->setEnabled(!fim && !nova);
    miUltima->setEnabled(!fim && !nova);
    ui_->sbAnterior->setEnabled(!inicio && !nova);
    miAnterior->setEnabled(!inicio && !nova);
    miPrimeira->setEnabled(!inicio && !nova);
}

void TfOrdemCompra::MostraOrdemDaLista() {
    kovrel::db::Query* lista = dmDados->OrdemCompra;
    // Shows the list's current row read-only, with its follow-up loaded.
    AtribuiOrdemCompra(lista->fieldByName(QStringLiteral("CodOC"))->asString());
    TestaNavegador();
    Modo = QStringLiteral("A");
    CriaOrdemCompra();
    AtribuiReadOnly(true);
    CarregaFollowUp();
}

void TfOrdemCompra::Navega(void (TfOrdemCompra::*Move)()) {
    kovrel::db::Query* lista = dmDados->OrdemCompra;
    // An empty list does nothing; a refused leave (Cancel or a failed save) also leaves the list
    // cursor where it was.
    if (!lista->active() || lista->isEmpty())
        return;
    if (!DestroiOrdemCompra())
        return;
    (this->*Move)();
    MostraOrdemDaLista();
}

void TfOrdemCompra::PrimeiraClick() {
    Navega(&TfOrdemCompra::MovePrimeira);
}
void TfOrdemCompra::AnteriorClick() {
    Navega(&TfOrdemCompra::MoveAnterior);
}
void TfOrdemCompra::ProximaClick() {
    Navega(&TfOrdemCompra::MoveProxima);
}
void TfOrdemCompra::UltimaClick() {
    Navega(&TfOrdemCompra::MoveUltima);
}
void TfOrdemCompra::MovePrimeira() {
    dmDados->OrdemCompra->first();
}
void TfOrdemCompra::MoveAnterior() {
    dmDados->OrdemCompra->prior();
}
void TfOrdemCompra::MoveProxima() {
    dmDados->OrdemCompra->next();
}
void TfOrdemCompra::MoveUltima() {
    dmDados->OrdemCompra->last();
}

void TfOrdemCompra::cbOdemCompraAbertaClick() {
    // The order shown is left first (its questions asked while its lines
    // are still there); a cancel keeps it and the box as they were.
    if (!DestroiOrdemCompra()) {
        LoadingScope carga(*this);
        // The click has already toggled the box, so toggling it again restores the state from
        // before the cancel.
        ui_->cbOdemCompraAberta->setChecked(!ui_->cbOdemCompraAberta->isChecked());
        return;
    }
    if (fFENK && fFENK->mnuSomenteOCsAbertas)
        fFENK->mnuSomenteOCsAbertas->setChecked(ui_->cbOdemCompraAberta->isChecked());
    // The list is reopened under the new filter, and the old lines are cleared before another
    // order loads.
    AbreListaOrdensCompra();
    LimpaTabelaTemp(*TabelaTemporariaOC);
    TabelaTemporariaOC->refresh();
    kovrel::db::Query* lista = dmDados->OrdemCompra;
    // With nothing to list, a blank order is started and its fields follow the permission.
    if (lista->isEmpty()) {
        HabilitaComandos(false, false, false, false);
        NovaOrdemCompra();
        AtribuiReadOnly(SomenteLeitura);
        return;
    }
    lista->first();
    MostraOrdemDaLista();
    HabilitaComandos(!SomenteLeitura, !SomenteLeitura, !SomenteLeitura, !SomenteLeitura);
}

bool TfOrdemCompra::ExigeAlteracao() {
    if (!SomenteLeitura)
        return true;
    Mensagem(kNome, QStringLiteral("Você não tem permissão para alterar os dados desta tela."),
             MsgDlgType::Warning, kTitulo, 0);
    return false;
}

double TfOrdemCompra::TotalFaturar() const {
    return ui_->neTotalFaturar->value();
}

bool TfOrdemCompra::TomaBloqueio(int NumeroOcupado, int NumeroInexistente) {
    // The procedure's result is -1 when another user holds the order and -2 when the order no
    // longer exists; the two arguments are the numbers of those two messages.
    int resultado = 0;
    try {
        std::unique_ptr<StoredProc> sp = Procedimento("CAD_LOCKORDEMCOMPRA");
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
        sp->paramByName(QStringLiteral("xCodigo")).setAsString(NumeroOC);
        sp->execProc();
        resultado = int(sp->paramByName(QStringLiteral("xResultado")).asInteger());
    } catch (const kovrel::Exception&) {
        // A database error rolls back and refuses without a message.
        dmDados->DesfazTransacao();
        return false;
    }
    if (resultado == -1) {
        Mensagem(kNome, QStringLiteral("Este registro já está sendo alterado por outro usuário."),
                 MsgDlgType::Warning, kTitulo, NumeroOcupado);
        return false;
    }
    if (resultado == -2) {
        Mensagem(kNome,
                 QStringLiteral("Este registro não existe mais. Pode ter sido excluído por outro "
                                "usuário."),
                 MsgDlgType::Warning, kTitulo, NumeroInexistente);
        // A vanished order sends the screen back to the refreshed list: its first order, or a
        // blank one if the list is empty.
        AbreListaOrdensCompra();
        kovrel::db::Query* lista = dmDados->OrdemCompra;
        if (lista->isEmpty()) {
            HabilitaComandos(false, false, false, false);
            NovaOrdemCompra();
        } else {
            PrimeiraClick();
        }
        return false;
    }
    // The locked number is kept so that LiberaBloqueio can unlock exactly this order later.
    Bloqueado_ = NumeroOC;
    return true;
}

void TfOrdemCompra::LiberaBloqueio() {
    if (Bloqueado_.isEmpty())
        return;
    // Bloqueado_ is cleared before the call, so a second call, or one after a failure, does
    // nothing.
    const QString numero = Bloqueado_;
    Bloqueado_.clear();
    try {
        std::unique_ptr<StoredProc> sp = Procedimento("CAD_UNLOCKORDEMCOMPRA");
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
        sp->paramByName(QStringLiteral("xCodigo")).setAsString(numero);
        sp->execProc();
    } catch (const kovrel::Exception&) {
        // The session's locks go with its connection in any case.
    }
}

void TfOrdemCompra::AbreParaAlteracao(bool ComDetalhes) {
    // The order is reloaded after the lock is taken, so editing starts from what is stored now,
    // not from what was shown.
    EdicaoEmCurso = true;
    if (AchaOrdemCompraCodigo()) {
        AtualizaCamposOrdemCompra();
        ListaContatosFornecedores();
        ListaContatosTransportadoras();
        ListaItensdaOrdemCompra();
        LimpaTabelaTempCondEsp();
        ArmazenaCondPgto();
    }
    // Deleting passes false and skips loading the temporary delivery details.
    if (ComDetalhes)
        CarregaTempDetalhes();
    {
        LoadingScope carga(*this);
        CalculaTotal();
        CalculaTotalFaturado();
    }
    Alterado = CondEspAlterada = ItensAlterados = false;
    HabilitaSalvar(false);
    AtribuiReadOnly(false);
}

void TfOrdemCompra::sbAlterarClick() {
    if (!ExigeAlteracao() || !OrdemCompra)
        return;
    // With the configuration flag at 1, an order left to invoice below half a cent is blocked;
    // 0.004 becomes round(0.4) = 0.
    if (ConfigSistema && ConfigSistema->BloqueiaAlteracaoFaturada == 1 &&
        std::round(TotalFaturar() * 100.0) == 0.0) {
        Mensagem(kNome, QStringLiteral("Impossível alterar. Esta OC já está totalmente faturada!"),
                 MsgDlgType::Warning, kTitulo, 36);
        return;
    }
    if (!TomaBloqueio(37, 38))
        return;
    try {
        AbreParaAlteracao(true);
        // During an edit Delete and Change are off; New and Copy keep their state.
        HabilitaComandos(ui_->sbNovo->isEnabled(), false, false, miCopiar->isEnabled());
    } catch (const kovrel::Exception&) {
        // A failure while opening ends the edit at once, without a message.
        EdicaoEmCurso = false;
        dmDados->DesfazTransacao();
        LiberaBloqueio();
    }
}

void TfOrdemCompra::spExcluirClick() {
    if (!ExigeAlteracao() || !OrdemCompra)
        return;
    if (!TomaBloqueio(30, 31))
        return;
    try {
        AbreParaAlteracao(false);
    } catch (const kovrel::Exception&) {
        EdicaoEmCurso = false;
        dmDados->DesfazTransacao();
        LiberaBloqueio();
        return;
    }
    if (Confirma(kNome, kTitulo,
                 QStringLiteral("Deseja realmente excluir a ordem de compra selecionada?"),
                 60) != kovrel::ui::mrYes)
        return; // the order stays open for change, under its lock

    bool recusa = false;
    try {
        dmDados->IniciaTransacao();
        std::unique_ptr<StoredProc> sp = Procedimento("C_EXCLUIOC");
        sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
        sp->paramByName(QStringLiteral("XCODOC")).setAsInteger(OrdemCompra->CodOC);
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(OrdemCompra->CodEmpresa);
        sp->paramByName(QStringLiteral("XCODCCPROJETOS")).setAsInteger(OrdemCompra->CodCCProjetos);
        sp->paramByName(QStringLiteral("XCODCCCONTAS")).setAsInteger(OrdemCompra->CodCCContas);
        sp->execProc();
        // XDELETADO 1 means the order was already received or invoiced; the deletion is rolled
        // back and the edit stays open under its lock.
        if (sp->paramByName(QStringLiteral("XDELETADO")).asInteger() == 1) {
            // Nothing was deleted; the edit goes on.
            dmDados->DesfazTransacao();
            Mensagem(kNome,
                     QStringLiteral("Não é possível excluir uma ordem que já foi recebida ou "
                                    "faturada."),
                     MsgDlgType::Warning, kTitulo, 32);
            return;
        }
        // XRESULTADO 1 means pending records; the error is thrown with recusa set, so TrataErro
        // gets it as a refusal.
        if (sp->paramByName(QStringLiteral("XRESULTADO")).asInteger() == 1) {
            recusa = true;
            throw Erro(TraduzMensagem(
                kNome,
                QStringLiteral("É impossível excluir esta ordem pois possui registros "
                               "pendentes!"),
                70));
        }
        // Done only once it is committed.
        dmDados->ConfirmaTransacao();
    } catch (const kovrel::Exception& e) {
        TrataErro(e, recusa, true, FormularioAtivo(), ControleAtivo(),
                  QStringLiteral("uOrdemCompra"));
        return;
    }
    // The deletion took the order's locks with it.
    Bloqueado_.clear();
    // After a deletion the screen shows the list's first order read-only, or a blank order when
    // none is left.
    Modo = QStringLiteral("A");
    AbreListaOrdensCompra();
    kovrel::db::Query* lista = dmDados->OrdemCompra;
    if (!lista->isEmpty()) {
        EdicaoEmCurso = false;
        lista->first();
        AtribuiOrdemCompra(lista->fieldByName(QStringLiteral("CodOC"))->asString());
        TestaNavegador();
        CriaOrdemCompra();
        AtribuiReadOnly(true);
        HabilitaComandos(!SomenteLeitura, !SomenteLeitura, !SomenteLeitura, !SomenteLeitura);
    } else {
        HabilitaComandos(false, false, false, false);
        EdicaoEmCurso = true;
        NovaOrdemCompra();
    }
    TestaNavegador();
    Mensagem(kNome, QStringLiteral("Operação realizada com sucesso"), MsgDlgType::Information,
             kTitulo, 33);
}

void TfOrdemCompra::CopiarClick() {
    if (!ExigeAlteracao() || !OrdemCompra)
        return;
    // The original's number is kept so its lock can be released once the copy is saved.
    const QString original = NumeroOC;
    // The copy is a new order: its instalments are keyed as a new order's.
    std::unique_ptr<StoredProc> sp = Procedimento("C_TRANSFERETEMPCONDESPOC");
    sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
    sp->paramByName(QStringLiteral("XCODOCORIGEM")).setAsInteger(original.toLongLong());
    // Destination 0 is the number an unsaved order has.
    sp->paramByName(QStringLiteral("XCODOCDESTINO")).setAsInteger(0);
    sp->execProc();
    Modo = QStringLiteral("I");
    Copiando = true;
    AtribuiOrdemCompra(QStringLiteral("0"));
    OrdemCompra->CodOC = 0;
    kovrel::db::Table& t = *TabelaTemporariaOC;
    // The copied lines keep their items and prices but restart with nothing invoiced or received.
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setFieldValue(QStringLiteral("QTDADEFATURADA"), 0);
        t.setFieldValue(QStringLiteral("QTDADERECEBIDA"), 0);
        t.post();
    }
    t.refresh();
    // Copiando is true only during this save, then cleared whatever the save returned.
    const bool salvou = SalvamentoOrdemCompra();
    {
        LoadingScope carga(*this);
        // The original's authorization is cleared from the screen after the copy's save.
        ui_->eAutorizadoPor->clear();
        ui_->deAutorizacao->clear();
    }
    Copiando = false;
    // The original's edit lock ends with its copy's save.
    if (salvou && Bloqueado_ == original)
        LiberaBloqueio();
}

void TfOrdemCompra::done(int result) {
    // FormClose can show dialogs; Fechando_ makes a close requested during them do nothing, and it
    // is reset even when FormClose throws.
    if (Fechando_)
        return;
    Fechando_ = true;
    bool fecha = false;
    try {
        fecha = FormClose();
    } catch (...) {
        Fechando_ = false;
        throw;
    }
    Fechando_ = false;
    if (fecha)
        Form::done(result);
}

bool TfOrdemCompra::FormClose() {
    // A refused leave keeps the window open with the order unchanged.
    if (!DestroiOrdemCompra())
        return false;
    LimpaTabelaTemp(*TabelaTemporariaOC);
    LimpaTabelaTempCondEsp();
    ApagaTabelaTemporaria(*TabelaTemporariaOC);
    if (fFENK && fFENK->mnuSomenteOCsAbertas)
        fFENK->mnuSomenteOCsAbertas->setProperty("Tag", 0);
    LiberaCondEspOrdem();
    // Deletes the helper forms the constructor made, if they still exist.
    LiberaSeExistir<TfServicoOrdem>("fServicoOrdem");
    LiberaSeExistir<TfItemOrdemCompra>("fItemOrdemCompra");
    LiberaSeExistir<TfPesqItensCompras>("fPesqItensCompras");
    ItensRetirados.clear();
    if (fOrdemCompra == this)
        fOrdemCompra = nullptr;
    dmDados->DesfazTransacao();
    return true;
}

void TfOrdemCompra::AtribuiReadOnly(bool Valor) {
    Ui::TfOrdemCompra& u = *ui_;
    const bool v = Valor;
    for (QWidget* w : std::initializer_list<QWidget*>{
             u.cbSolicitante, u.cbComprador, u.btPesqFornec, u.btPesqTransp, u.cbMoeda,
             u.btSelecionaCCConta, u.btSelecionaCCProjeto, u.checkNaoGerarFinanceiro,
             u.DBLCBStatusOC, u.rgEspecificacao, u.rgQuantidade, u.rgPrazo, u.rgPreco,
             u.rgDisposicao, u.rgEmitirRNCR, u.btConfirmaInspecao, u.btConfirmaDisposicao})
        w->setEnabled(!v);
    for (QLineEdit* e : {u.edEncaminhado, u.edReserva1, u.edReserva2, u.edReserva3, u.edCCConta,
                         u.edCCProjeto, u.edNF, u.edEspecificacao, u.edQtdade, u.edPrazo, u.edPreco,
                         u.edOBS, u.edOBS2, u.feDocumento})
        e->setReadOnly(v);
    for (kovrel::ui::TDateEdit* d : {u.deData, u.deEncaminhamento, u.deCotacao, u.deAutorizacao,
                                     u.dePrazoFinanceiro, u.dePrazoDesejado, u.deCompra})
        d->setReadOnly(v);
    u.mObs->setReadOnly(v);
    u.DBGItens->setReadOnly(v);
    // Authorizing also needs PodeAutorizarOC, even while editing.
    u.btAutorizar->setEnabled(!v && PodeAutorizarOC());
    const bool semFinanceiro = u.checkNaoGerarFinanceiro->isChecked();
    // With no financial entries both condition radios stay off, whatever the read-only state.
    u.rbNormal->setEnabled(!v && !semFinanceiro);
    u.rbEspecial->setEnabled(!v && !semFinanceiro);
    u.cbCondPgto->setEnabled(!v && u.rbNormal->isChecked());
    // The special-condition search follows only the radio's state.
    u.btPesqCondEsp->setEnabled(u.rbEspecial->isChecked());
}

void TfOrdemCompra::ArmazenaCondPgto() {
    // Copies this order's special payment conditions into the user's temporary rows, which
    // LimpaTabelaTempCondEsp clears again.
    std::unique_ptr<StoredProc> sp = Procedimento("C_ARMAZENATEMPCONDESPOC");
    sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsString(QString::number(Empresa()));
    sp->paramByName(QStringLiteral("XCODOC")).setAsInteger(NumeroOC.toLongLong());
    sp->execProc();
}

void TfOrdemCompra::LimpaTabelaTempCondEsp() {
    // Ends only a transaction it began itself: inside a caller's (a save)
    // the end is the caller's. No transaction is held while the user edits.
    const bool propria = !dmDados->EmTransacao();
    try {
        dmDados->IniciaTransacao();
        std::unique_ptr<StoredProc> sp = Procedimento("C_LIMPATEMPCONDESPOC");
        sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
        sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
        sp->execProc();
        if (propria)
            dmDados->ConfirmaTransacao();
    } catch (const kovrel::Exception&) {
        if (propria)
            dmDados->DesfazTransacao();
    }
}

// The user's temporary delivery details of the order shown, by routine.
void TfOrdemCompra::DetalhesTemporarios(const char* Rotina) {
    std::unique_ptr<StoredProc> sp = Procedimento(Rotina);
    sp->paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(Usuario());
    sp->paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(Empresa());
    sp->paramByName(QStringLiteral("XCODOC")).setAsInteger(NumeroOC.toLongLong());
    sp->execProc();
}

void TfOrdemCompra::CarregaTempDetalhes() {
    DetalhesTemporarios("C_CARREGATEMPDETALHESOC");
}

void TfOrdemCompra::LimpaTempDetalhes() {
    DetalhesTemporarios("C_LIMPATEMPDETALHESOC");
}

void TfOrdemCompra::ListaItensdaOrdemCompra() {
    GeraTabelaTemp();
    // Updates are off while the table refreshes, so the grid repaints once afterwards.
    ui_->DBGItens->setUpdatesEnabled(false);
    TabelaTemporariaOC->refresh();
    ui_->DBGItens->setUpdatesEnabled(true);
}

void TfOrdemCompra::AssistenteClick() {
    AssistenteConsulta(fFENK ? fFENK->dbgPesquisa : nullptr, nullptr, {}, {}, {}, {});
}

void AbreOrdemCompra() {
    // Only one editor may be open; a second request throws a translated error.
    if (fOrdemCompra)
        throw Erro(TraduzMensagem(kNome, QStringLiteral("A ordem de compra já está aberta."), 0));
    AbreListaOrdensCompra();
    auto* editor = new TfOrdemCompra;
    // The QPointer becomes null if the editor is destroyed during the modal run, so the deletes
    // below never delete it twice.
    QPointer<TfOrdemCompra> vivo(editor);
    // Starts in mode "A"; FormActivate switches to "I" when the list it just opened is empty.
    editor->Modo = QStringLiteral("A");
    try {
        editor->MostraOrdem();
    } catch (...) {
        // The editor is deleted on both paths, including when the modal run throws.
        delete vivo.data();
        throw;
    }
    delete vivo.data();
}
