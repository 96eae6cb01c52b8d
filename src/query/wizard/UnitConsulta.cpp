// The query wizard's life cycle: creation, activation (a new query),
// reset, closing, the page change and "Avançar >>".
#include "query/wizard/UnitConsulta.h"

#include "query/file/arquivoconsulta.h"
#include "query/model/execucao.h"
#include "query/model/gerasql.h"
#include "query/model/listas.h"
#include "query/model/verificacao.h"
#include "query/wizard/estadoconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "query/wizard/listaswidget.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "text/formatsettings.h"
#include "ui_UnitConsulta.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

// Points at the wizard that is alive; the constructor sets it as its last step, and the destructor
// clears it only while it still points at this instance, so destroying an older wizard cannot wipe
// a newer one's entry.
TfoRel* foRel = nullptr;

namespace {

const QString kTitulo = QStringLiteral("FENKWin");

// Builds a QAction parented to dono, so Qt deletes it with its owner, and gives it the object name
// passed in, which matches the member that stores it.
QAction* acao(QObject* dono, const char* nome, const QString& texto) {
    auto* a = new QAction(texto, dono);
    a->setObjectName(QLatin1String(nome));
    return a;
}

} // namespace

// The order matters: setupUi must run first so the fixed size comes from the designed size and the
// menus and the list table have controls to refer to; the event wiring follows once listas_ and
// the filters exist; FormCreate runs after every menu is built; foRel is set only when
// construction is done.
TfoRel::TfoRel(QWidget* parent) : Form(QStringLiteral("foRel"), parent), ui_(new Ui::TfoRel) {
    ui_->setupUi(this);
    setFixedSize(size());
    CriaMenus();

    Ui::TfoRel& u = *ui_;
    // One row per Lista value, in enum order (Campos, Filtro, Filtro2, RelEsq, RelDir, Classif,
    // Tot), because the rows are looked up as listas_[lista]; a row swapped here would make a page
    // load another page's controls. Escolhidos, where given, is the global list of columns already
    // chosen that this column list leaves out.
    listas_ = {{
        {u.lbTabelasCampos, u.lbDisponiveisCampos, u.mmDescTabelaCampos, u.mmDescCampoCampos,
         Variante::Colunas, &ListaCampo, &TfoRel::VerificaRepetidoCampos},
        {u.lbTabelaFiltro, u.lbCampoFiltro, u.mmDescTabelaFiltro, u.mmDescCampoFiltro,
         Variante::Comum, nullptr, &TfoRel::VerificaRepetidoFiltro},
        {u.cbTabelaFiltro2, u.cbCampoFiltro2, u.mmDescTabelaFiltro2, u.mmDescCampoFiltro2,
         Variante::SemBrancoFinal, nullptr, &TfoRel::VerificaRepetidoFiltro2},
        {u.lbTabelaRelEsq, u.lbCampoRelEsq, u.mmDescTabelaRelEsq, u.mmDescCampoRelEsq,
         Variante::Comum, nullptr, &TfoRel::VerificaRepetidoRelacionamentoEsq},
        {u.cbTabelaRelDir, u.lbCampoRelDir, u.mmDescTabelaRelDir, u.mmDescCampoRelDir,
         Variante::Comum, nullptr, &TfoRel::VerificaRepetidoRelacionamentoDir},
        {u.cbTabelaClassif, u.lbCamposClassif, u.mmDescTabelaClassif, u.mmDescCampoClassif,
         Variante::Comum, &ListaClassificado, &TfoRel::VerificaRepetidoClassificado},
        {u.cbTabelaTot, u.lbCamposTot, u.mmDescTabelaTot, u.mmDescCampoTot,
         Variante::SemBrancoFinal, &ListaAgrupado, &TfoRel::VerificaRepetidoAgrupado},
    }};

    // Only configured here; the query is opened later, when an activation starts a new query.
    qtabelas.setDatabaseName(QStringLiteral("vedezu"));
    qtabelas.setSql(SqlTabelasPermitidas);

    u.cbClausulaFiltro->addItems({"IGUAL A", "DIFERENTE DE", "MAIOR QUE", "MENOR QUE",
                                  "MAIOR QUE OU IGUAL A", "MENOR QUE OU IGUAL A",
                                  "ENTRE DOIS VALORES", "INICIADA POR", "CONTÉM", "TERMINADA POR"});
    // Index -1 leaves no clause chosen until the user picks one of the ten.
    u.cbClausulaFiltro->setCurrentIndex(-1);
    // Joins in bold green, the group condition in bold red.
    u.lbRelacionamentos->setStyleSheet(
        QStringLiteral("QListWidget { color: green; font-weight: bold; }"));
    u.mmTotAvancado->setStyleSheet(
        QStringLiteral("QPlainTextEdit { color: red; font-weight: bold; }"));

    // The position of a list in listasComDica_ matches the position of its designed tooltip in
    // dicas_, which DicaDaLista relies on to restore it. The filter goes on the viewport because
    // mouse clicks reach the viewport, not the list widget.
    listasComDica_ = {u.lbUtilizadosCampos, u.lbRelacionamentos, u.lbClassificados,
                      u.lbTotalizados};
    for (QListWidget* l : std::as_const(listasComDica_)) {
        dicas_ << l->toolTip();
        l->viewport()->installEventFilter(this);
    }
    // The focus loss of these three value edits is caught in eventFilter, which runs their exit
    // checks.
    for (QWidget* e : {static_cast<QWidget*>(u.edvalor), static_cast<QWidget*>(u.edValorInferior),
                       static_cast<QWidget*>(u.edValorSuperior)})
        e->installEventFilter(this);

    LigaEventos();
    FormCreate();
    LigaTrataErro(*this);
    foRel = this;
}

TfoRel::~TfoRel() {
    if (foRel == this)
        foRel = nullptr;
}

// The menu bar is 22 pixels high and as wide as the fixed window. Adding the file actions to the
// form keeps their shortcuts active on this window; air1 is left out and stays hidden in the
// Janela menu.
void TfoRel::CriaMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setGeometry(0, 0, width(), 22);

    QMenu* consulta = MainMenu1->addMenu(QStringLiteral("Consulta / Relatório"));
    consulta->setObjectName(QStringLiteral("ConsultaRelatorio1"));
    Novo1 = acao(this, "Novo1", QStringLiteral("&Nova"));
    Novo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Abrir1 = acao(this, "Abrir1", QStringLiteral("&Abrir..."));
    Abrir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Salvar1 = acao(this, "Salvar1", QStringLiteral("&Salvar"));
    Salvar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Salvarcomo1 = acao(this, "Salvarcomo1", QStringLiteral("Salvar &como..."));
    // Definitions are saved from the report designer.
    Salvar1->setEnabled(false);
    Salvarcomo1->setEnabled(false);
    consulta->addActions({Novo1, Abrir1, Salvar1, Salvarcomo1});

    QMenu* janela = MainMenu1->addMenu(QStringLiteral("Janela"));
    janela->setObjectName(QStringLiteral("Janela1"));
    Fechar1 = acao(this, "Fechar1", QStringLiteral("&Fechar"));
    air1 = acao(this, "air1", QStringLiteral("S&air"));
    air1->setVisible(false);
    janela->addActions({Fechar1, air1});
    addActions({Novo1, Abrir1, Salvar1, Salvarcomo1, Fechar1});

    // The popup that LigaColunas opens on a right click in the used-columns or titles list.
    pmCampos = new QMenu(this);
    pmCampos->setObjectName(QStringLiteral("pmCampos"));
    miInseriremClassificadoPor =
        acao(this, "miInseriremClassificadoPor", QStringLiteral("Inserir em \"Classificado Por\""));
    miInseriremTotalizarPor =
        acao(this, "miInseriremTotalizarPor", QStringLiteral("Inserir em \"Totalizado Por\""));
    pmCampos->addActions({miInseriremClassificadoPor, miInseriremTotalizarPor});
}

// Menu actions and toolbar buttons share handlers: Abrir1 and sbAbrir both open, Salvar1 and
// sbSalvar both save. Each page's own wiring is done by the Liga* call for that page.
void TfoRel::LigaEventos() {
    Ui::TfoRel& u = *ui_;
    connectHandler(Novo1, &QAction::triggered, [this] { Novo1Click(); });
    connectHandler(u.SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    connectHandler(u.sbNovo, &QToolButton::clicked, [this] { sbNovoClick(); });
    connectHandler(Fechar1, &QAction::triggered, [this] { Fechar1Click(); });
    connectHandler(air1, &QAction::triggered, [this] { air1Click(); });
    connectHandler(u.sbFechar, &QToolButton::clicked, [this] { sbFecharClick(); });
    connectHandler(Abrir1, &QAction::triggered, [this] { Abrir1Click(); });
    connectHandler(u.sbAbrir, &QToolButton::clicked, [this] { Abrir1Click(); });
    connectHandler(Salvar1, &QAction::triggered, [this] { Salvar1Click(); });
    connectHandler(u.sbSalvar, &QToolButton::clicked, [this] { Salvar1Click(); });
    connectHandler(Salvarcomo1, &QAction::triggered, [this] { Salvarcomo1Click(); });
    connectChange(u.tnFichas, &QTabWidget::currentChanged, [this] { tnFichasClick(); });
    connectHandler(u.BitBtn5, &QPushButton::clicked, [this] { BitBtn5Click(); });

    LigaColunas();
    LigaFiltro();
    LigaRelacionamento();
    LigaClassificadoTotalizado();
}

// Translates the form's texts, lets the three column lists scroll by pixel so long entries can be
// read sideways, and takes the save icon from the current style.
void TfoRel::FormCreate() {
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    for (QListWidget* l : {ui_->lbDisponiveisCampos, ui_->lbUtilizadosCampos, ui_->lbTituloCampo})
        l->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui_->sbSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
}

// Centres the window on the available area of the primary screen, or leaves it where it is when
// there is no such screen, and then starts a new query.
void TfoRel::formShow() {
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    FormActivate();
}

// Resets everything to a fresh query inside a LoadingScope, so handlers stay silent while controls
// refill. The steps run in order: settings, no file name, title, first page, emptied controls and
// query lists, then the table list, a selected table and its columns, and last the empty
// used-columns and titles lists and the button states.
void TfoRel::FormActivate() {
    LoadingScope carga(*this);
    kovrel::text::FormatSettings& formatos = kovrel::text::formatSettings();
    // The settings outlive this library (they are the platform's): a
    // literal of ours would dangle once the module is unloaded.
    formatos.shortDateFormat = QString::fromLatin1("dd/mm/yyyy");
    formatos.currencyFormat = 2;
    formatos.negCurrFormat = 14;
    NomeArquivoConsulta.clear();
    setWindowTitle(QStringLiteral(" FENKWin - Assistente de Consultas"));
    ui_->tnFichas->setCurrentIndex(0);
    LimpaCampos();
    LimpaListasConsulta();
    MostraTabelas();
    SelecionaTabela();
    MostraCampos();
    ListaCampo.clear();
    DefineItens(ui_->lbUtilizadosCampos, {});
    DefineItens(ui_->lbTituloCampo, {});
    AtualizaBotoes();
}

// Resets every list, combo, memo and edit of the five pages. Include and automatic-join buttons
// start enabled; the manual join, join removal and group buttons start disabled until there is
// something to act on.
void TfoRel::LimpaCampos() {
    LoadingScope carga(*this); // the option buttons' handlers stay silent
    Ui::TfoRel& u = *ui_;
    for (QWidget* lista : std::initializer_list<QWidget*>{
             u.lbTabelasCampos, u.lbDisponiveisCampos, u.lbUtilizadosCampos, u.lbTituloCampo,
             u.lbTabelaFiltro, u.lbCampoFiltro, u.cbTabelaFiltro2, u.cbCampoFiltro2,
             u.lbTabelaRelEsq, u.lbCampoRelEsq, u.cbTabelaRelDir, u.lbCampoRelDir,
             u.lbRelacionamentos, u.cbTabelaClassif, u.lbCamposClassif, u.lbClassificados,
             u.cbTabelaTot, u.lbCamposTot, u.lbTotalizados})
        DefineItens(lista, {});
    // findChildren reaches every plain-text memo of the form, so the filter and group memos are
    // emptied together with the description memos.
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        memo->clear();
    for (QLineEdit* edit : {u.edTitulo, u.edvalor, u.edValorInferior, u.edValorSuperior})
        edit->clear();
    u.edTitulo->setEnabled(false);
    u.cbUpper->setChecked(false);
    u.rbValorAbsoluto->setChecked(true);
    const QDate hoje = QDate::currentDate();
    // Each date edit is reset to today's date.
    for (kovrel::ui::TDateEdit* data : {u.dtpValor, u.dtpValorInferior, u.dtpValorSuperior})
        data->setDate(hoje);
    MostraEntrada(TEntradaFiltro::Valor);
    u.rgClassificacao->setItemIndex(0);
    for (QWidget* incluir : std::initializer_list<QWidget*>{
             u.btIncluirCampos, u.btIncluirTodosCampos, u.btClassIncluir, u.btClassIncluirTodos,
             u.btTotIncluir, u.btTotIncluirTodos})
        incluir->setEnabled(true);
    u.btDefRelAuto->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{u.btDefRelac, u.btRelExcluir, u.btRelLimpar,
                                                      u.btTotLimpar, u.btAgrupado})
        w->setEnabled(false);
    agrupadoData_ = false;
    AtualizaBotoes(); // the remove buttons: nothing to remove
}

// Overriding done means the query's lists are freed whichever way the dialog closes, before the
// base class ends it.
void TfoRel::done(int result) {
    FormClose();
    Form::done(result);
}

void TfoRel::FormClose() {
    ListaRelatorio.clear();
    ListaRelatorioAvancado.clear();
    ListaCampo.clear();
    ListaAgrupado.clear();
    ListaClassificado.clear();
    ListaCampoAvancado.clear();
}

// FormActivate itself calls LimpaListasConsulta, so this path and Novo1Click both end with the
// query lists reset.
void TfoRel::sbNovoClick() {
    ListaRelatorio.clear();
    FormActivate();
}

void TfoRel::Novo1Click() {
    ListaRelatorio.clear();
    LimpaListasConsulta();
    FormActivate();
}

void TfoRel::SpeedButton1Click() {
    Novo1Click();
}

// The window closes, with mrCancel as its result, only when the user answers Yes; any other answer
// keeps the query. sbFecharClick does the same with a different caption.
void TfoRel::Fechar1Click() {
    if (Confirma(objectName(), kTitulo,
                 QStringLiteral("Ao sair todos os dados serão perdidos, não se esqueça de "
                                "salvá-los. Deseja realmente sair?"),
                 43) == kovrel::ui::mrYes)
        done(kovrel::ui::mrCancel);
}

void TfoRel::air1Click() {
    Fechar1Click();
}

void TfoRel::sbFecharClick() {
    if (Confirma(objectName(), QStringLiteral("Confirmação"),
                 QStringLiteral("Ao sair todos os dados serão perdidos, não esqueça de salvá-los. "
                                "Deseja realmente sair?"),
                 43) == kovrel::ui::mrYes)
        done(kovrel::ui::mrCancel);
}

// On each page change, carries the table chosen on "Colunas" to the "Classificado por" page, and
// also to the page now shown when it is page 1, 2 or 4. For example, with CLIENTES chosen and page
// 2 opened, both the sort table and the left join table become CLIENTES. A page that already shows
// that table (ignoring case) is left alone. Otherwise the selection is made under a LoadingScope
// so the pick handler does not run, and TabelaEscolhida then loads the description and the columns
// itself; a kovrel::Exception from it is swallowed.
void TfoRel::tnFichasClick() {
    const QString tabela = TextoSelecionado(ui_->lbTabelasCampos);
    auto copia = [&](Lista lista) {
        QWidget* tabelas = listas_[lista].Tabela;
        if (TextoSelecionado(tabelas).compare(tabela, Qt::CaseInsensitive) == 0)
            return;
        {
            LoadingScope carga(*this);
            SelecionaTexto(tabelas, tabela);
        }
        try {
            TabelaEscolhida(lista);
        } catch (const kovrel::Exception&) {
            // The page keeps what it could show.
        }
    };
    copia(Classif);
    switch (ui_->tnFichas->currentIndex()) {
    case 1:
        copia(Filtro);
        break;
    case 2:
        copia(RelEsq);
        break;
    case 4:
        copia(Tot);
        break;
    default:
        break;
    }
}

// Copies only what the controls show; the global lists (ListaCampo and the others) are read
// separately.
TDefinicaoConsulta TfoRel::Definicao() const {
    const Ui::TfoRel& u = *ui_;
    TDefinicaoConsulta d;
    d.lbUtilizadosCampos = Itens(u.lbUtilizadosCampos);
    d.lbTituloCampo = Itens(u.lbTituloCampo);
    d.mmFiltro = u.mmFiltro->toPlainText();
    d.cbUpper = u.cbUpper->isChecked();
    d.chkDistinct = u.chkDistinct->isChecked();
    d.lbRelacionamentos = Itens(u.lbRelacionamentos);
    d.lbClassificados = Itens(u.lbClassificados);
    d.rgClassificacao = u.rgClassificacao->itemIndex();
    d.lbTotalizados = Itens(u.lbTotalizados);
    d.mmTotAvancado = u.mmTotAvancado->toPlainText();
    return d;
}

// Runs the query only when VerificaSqlOrder returns 0. Codes 1, 2, 3 and 5 show a warning built
// with the returned expression and open the page to fix: 1 the sort list, 2 the used columns, 3
// the totals, 5 the titles. Code 4 asks whether to run without a join: Yes runs it, any other
// answer opens the joins page. Any other code does nothing.
void TfoRel::BitBtn5Click() {
    const TDefinicaoConsulta definicao = Definicao();
    QString expressao;
    const int codigo = VerificaSqlOrder(definicao, &expressao);
    switch (codigo) {
    case 0:
        Executa(definicao);
        break;
    case 1:
        AvisaVerificacao(codigo, expressao);
        MostraPagina(3, ui_->lbClassificados);
        break;
    case 2:
        AvisaVerificacao(codigo, expressao);
        MostraPagina(0, ui_->lbUtilizadosCampos);
        break;
    case 3:
        AvisaVerificacao(codigo, expressao);
        MostraPagina(4, ui_->lbTotalizados);
        break;
    case 4:
        if (ConfirmaSemRelacionamento() == kovrel::ui::mrYes)
            Executa(definicao);
        else
            MostraPagina(2, ui_->lbRelacionamentos);
        break;
    case 5:
        AvisaVerificacao(codigo, expressao);
        MostraPagina(0, ui_->lbTituloCampo);
        break;
    default:
        break;
    }
}

// The titles list is passed as it stands, next to the generated statement.
void TfoRel::Executa(const TDefinicaoConsulta& Definicao) {
    const QString sql = GeraSql(Definicao);
    MostraResultadoConsulta(sql, Itens(ui_->lbTituloCampo));
}

// The page is switched while the loading scope is held, like the other selections this code makes
// itself; the focus moves after the scope ends.
void TfoRel::MostraPagina(int Pagina, QWidget* Foco) {
    {
        LoadingScope carga(*this);
        ui_->tnFichas->setCurrentIndex(Pagina);
    }
    Foco->setFocus();
}

// Inserts at the cursor, replacing any selection, and then moves to the end so later inserts
// append. For example, with "A" selected in "A = 1", inserting "B" gives "B = 1" with the cursor
// after the 1.
void TfoRel::InsereNoMemo(QPlainTextEdit* Memo, const QString& Texto) {
    QTextCursor cursor = Memo->textCursor();
    cursor.insertText(Texto); // replaces the selection
    Memo->setTextCursor(cursor);
    Memo->setFocus();
    Memo->moveCursor(QTextCursor::End);
}

// A click on an item shows that item's full text as the tooltip. A click on empty space restores
// the designed tooltip only when nothing is selected; with a selection, the tooltip is left as it
// was.
void TfoRel::DicaDaLista(QListWidget* Lista, const QPoint& Posicao) {
    const int i = static_cast<int>(listasComDica_.indexOf(Lista));
    if (const QListWidgetItem* item = Lista->itemAt(Posicao))
        Lista->setToolTip(item->text());
    else if (Lista->selectedItems().isEmpty())
        Lista->setToolTip(dicas_.value(i));
}

// Never consumes an event: every path ends in the base filter, so the lists and edits still get
// their clicks and focus changes.
bool TfoRel::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (QListWidget* l : std::as_const(listasComDica_))
            if (objeto == l->viewport())
                kovrel::ui::guard(this, [&] {
                    DicaDaLista(l, static_cast<QMouseEvent*>(evento)->position().toPoint());
                });
    } else if (evento->type() == QEvent::FocusOut && !verificandoSaida_) {
        // Leaving the edit for another control of the wizard, not the
        // window losing the focus to a box.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // verificandoSaida_ stops a FocusOut raised while an exit check is running from starting a
        // second check.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            verificandoSaida_ = true;
            kovrel::ui::guard(this, [&] {
                if (objeto == ui_->edvalor)
                    edvalorExit();
                else if (objeto == ui_->edValorInferior)
                    edValorInferiorExit();
                else if (objeto == ui_->edValorSuperior)
                    edValorSuperiorExit();
            });
            verificandoSaida_ = false;
        }
    }
    return Form::eventFilter(objeto, evento);
}
