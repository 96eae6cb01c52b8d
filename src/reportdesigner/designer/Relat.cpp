/*
 * The report designer's dialog. Its constructor builds the menus and wires every control to a
 * handler. Its show fills the field, width and group lists from one of three sources: the report
 * list held in memory, the query file's saved report, or the result grid's columns with default
 * settings. CamposRelatorio, LargurasColunas and ColunasMarcadas are read by the same position,
 * and the field and width list widgets by the same row. The form registers itself in foCfgRelat
 * and in two callbacks, and on destruction clears them only while it is still the registered
 * instance.
 */
#include "reportdesigner/designer/Relat.h"

#include "db/dataset.h"
#include "query/file/arquivoconsulta.h"
#include "query/file/comandosarquivo.h"
#include "query/model/listas.h"
#include "query/result/apoiojanelas.h"
#include "query/wizard/assistenteconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "reportdesigner/designer/larguracoluna.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/model/colunanumerica.h"
#include "reportdesigner/model/itensgrupo.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFormatos.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/checklist.h"
#include "ui/dbgrid.h"
#include "ui/updownedit.h"
#include "ui_Relat.h"
#include "ui_camposlista.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>

using kovrel::ui::MsgDlgType;

// Set by the constructor; null before any designer exists and after the registered one is
// destroyed.
TfoCfgRelat* foCfgRelat = nullptr;

namespace {

const QString kNome = QStringLiteral("foCfgRelat");
const QString kCaption = QStringLiteral(" FENKWin - Assistente de Relatórios");

} // namespace

// When a query file is open, only the file's own name, without its folder, follows the caption.
QString TituloAssistenteRelatorios() {
    return NomeArquivoConsulta.isEmpty()
               ? kCaption
               : kCaption + QStringLiteral(" - ") + NomeSemPasta(NomeArquivoConsulta);
}

namespace {

// Callers read a negative result as the name not being in the list, which the width code treats as
// a new column.
int Posicao(const QStringList& Lista, const QString& Nome) {
    return PosicaoSemCaixa(Lista, Nome);
}

} // namespace

TfoCfgRelat::TfoCfgRelat(QWidget* parent) : Form(kNome, parent), ui(new Ui::TfoCfgRelat) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // These auxiliary labels are never shown. They only carry the fonts and colors that width
    // measuring and the style buttons act on.
    for (QWidget* aux :
         {static_cast<QWidget*>(ui->laAuxTitulo), static_cast<QWidget*>(ui->laAuxDados),
          static_cast<QWidget*>(ui->laAuxTitCabGrupo1),
          static_cast<QWidget*>(ui->laAuxTitRodaGrupo1),
          static_cast<QWidget*>(ui->laAuxTotalGeral)})
        aux->hide();
    for (kovrel::ui::UpDownEdit* borda :
         {ui->edBordaCabPag, ui->edBordaCol, ui->edBordaDados, ui->edBordaRodape,
          ui->edBordaCabGrupo1, ui->edBordaRodaGrupo1, ui->edBordaPagina, ui->edBordaSumario}) {
        borda->setRange(1, 5);
        borda->setText(QStringLiteral("1"));
    }
    for (QWidget* inativo : {ui->sbNovo, ui->sbAbrir, ui->sbAnterior, ui->sbProximo})
        inativo->setEnabled(false);
    // The exit handler in eventFilter runs only while this edit is enabled.
    ui->edTitColLarg->setEnabled(false);
    ui->Image1->hide();
    // The fonts a first show measures the columns with.
    DefineFonteControle(ui->laAuxTitulo, Arial(10, true));
    DefineFonteControle(ui->laAuxDados, Arial(8));
    // The group header of a report built without a show (the fixed style).
    DefineFonteControle(ui->laAuxTitCabGrupo1, Arial(10, true, true));
    DefineCorControle(ui->edFundoCabGrupo1, Qt::white);
    CriaMenus();
    LigaEventos();

    // FormCreate
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    ui->PageControl1->setCurrentIndex(0);
    // Group state starts empty: no group removed, the first combo entry as the index, and no
    // partial key.
    GrupoRetirado1 = GrupoRetirado2 = IndiceGrupo1 = IndiceGrupo2 = 0;
    ParcialGrupo1 = ParcialGrupo2 = false;
    ui->sbSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // These lists are cleared here, in the destructor and on each show, so a designer never starts
    // with another one's columns.
    for (QStringList* lista :
         {&CamposRelatorio, &TitulosRelatorio, &ColunasMarcadas, &LargurasColunas, &CamposSubTotal,
          &MarcaSubTotal, &CamposConfigNum, &MarcaConfigNum, &CamposTotal, &MarcaTotal,
          &CamposSubSubTotal, &MarcaSubSubTotal})
        lista->clear();
    LigaTrataErro(*this);
    foCfgRelat = this;
    // Lets code outside the form read the summary function list's row. The destructor clears this,
    // so no caller reaches a destroyed form.
    LinhaFuncaoSumario = [this] { return ui->ListaFuncaoSumario->currentRow(); };
    // The wizard's save commands write this designer's report half.
    SalvarRelatorioConsulta = [this](TArquivoConsulta& Arquivo) {
        SalvarInformacoesRelatorio(Arquivo);
    };
}

TfoCfgRelat::~TfoCfgRelat() {
    // FormDestroy: the lists go with the form.
    for (QStringList* lista :
         {&CamposRelatorio, &TitulosRelatorio, &ColunasMarcadas, &LargurasColunas, &CamposSubTotal,
          &MarcaSubTotal, &CamposConfigNum, &MarcaConfigNum, &CamposTotal, &MarcaTotal,
          &CamposSubSubTotal, &MarcaSubSubTotal})
        lista->clear();
    // Only the registered designer clears the globals. Destroying an older instance after a newer
    // one has registered leaves the newer one's hooks in place.
    if (foCfgRelat == this) {
        foCfgRelat = nullptr;
        LinhaFuncaoSumario = nullptr;
        SalvarRelatorioConsulta = nullptr;
    }
}

void TfoCfgRelat::CriaMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // setupUi must already have given the form a top layout, and the constructor calls this only
    // after it. The bar becomes that layout's menu bar, so it sits above the pages instead of
    // among them.
    layout()->setMenuBar(MainMenu1);
    QMenu* consulta = MainMenu1->addMenu(QStringLiteral("Consulta/Relatório"));
    consulta->setObjectName(QStringLiteral("ConsultaRelatorio1"));
    // The actions have to exist before LigaEventos connects them; the constructor keeps that
    // order.
    Salvar1 = NovaAcao(this, "Salvar1", QStringLiteral("&Salvar"));
    Salvar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    SalvarComo1 = NovaAcao(this, "SalvarComo1", QStringLiteral("Salvar &como..."));
    ConfigurarPagina1 =
        NovaAcao(this, "ConfigurarPagina1", QStringLiteral("C&onfigurar página..."));
    VisualizarImpressao1 =
        NovaAcao(this, "VisualizarImpressao1", QStringLiteral("Visuali&zar impressão"));
    Imprimir1 = NovaAcao(this, "Imprimir1", QStringLiteral("&Imprimir..."));
    Imprimir1->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    consulta->addActions({Salvar1, SalvarComo1});
    consulta->addSeparator();
    consulta->addActions({ConfigurarPagina1, VisualizarImpressao1, Imprimir1});
    QMenu* janela = MainMenu1->addMenu(QStringLiteral("Janela"));
    janela->setObjectName(QStringLiteral("Janela1"));
    Fechar1 = NovaAcao(this, "Fechar1", QStringLiteral("&Fechar"));
    janela->addAction(Fechar1);
}

void TfoCfgRelat::LigaEventos() {
    // Adapts any signal to a member handler with no arguments and drops whatever the signal
    // passes. One lambda therefore serves clicked, triggered, toggled and currentIndexChanged
    // alike.
    const auto liga = [this](auto* origem, auto sinal, void (TfoCfgRelat::*handler)()) {
        connectHandler(origem, sinal, [this, handler] { (this->*handler)(); });
    };
    liga(Salvar1, &QAction::triggered, &TfoCfgRelat::Salvar1Click);
    liga(ui->sbSalvar, &QToolButton::clicked, &TfoCfgRelat::Salvar1Click);
    liga(SalvarComo1, &QAction::triggered, &TfoCfgRelat::SalvarComo1Click);
    liga(ConfigurarPagina1, &QAction::triggered, &TfoCfgRelat::ConfigurarPagina1Click);
    // The preview menu item and the page tab's OK button run the same build-and-preview command.
    liga(VisualizarImpressao1, &QAction::triggered, &TfoCfgRelat::btOKCfgPagClick);
    liga(ui->btOKCfgPag, &QPushButton::clicked, &TfoCfgRelat::btOKCfgPagClick);
    // The menu's print asks for a printer first through Imprimir1Click, while the toolbar button
    // prints at once to the current printer.
    liga(Imprimir1, &QAction::triggered, &TfoCfgRelat::Imprimir1Click);
    liga(ui->sbImprimir, &QToolButton::clicked, &TfoCfgRelat::SpeedButton3Click);
    liga(ui->btVoltar, &QPushButton::clicked, &TfoCfgRelat::btVoltarClick);
    liga(ui->sbFechar, &QToolButton::clicked, &TfoCfgRelat::sbFecharClick);
    liga(Fechar1, &QAction::triggered, &TfoCfgRelat::Fechar1Click);
    // Paper size and orientation reach the template report as soon as they change, except while a
    // report is being loaded.
    liga(ui->cbTamPag, &QComboBox::currentIndexChanged, &TfoCfgRelat::cbTamPagChange);
    liga(ui->cbOrientacao, &QComboBox::currentIndexChanged, &TfoCfgRelat::cbOrientacaoChange);

    // The combo's change is the user's choice, not the program's.
    liga(ui->cbAgrupGrupo1, &QComboBox::activated, &TfoCfgRelat::cbAgrupGrupo1Change);
    // A click on the box and a change of its state by the program alike.
    liga(ui->checkUsarGrupo1, &QCheckBox::toggled, &TfoCfgRelat::checkUsarGrupo1Click);
    liga(ui->checkParcialAgrupGrupo1, &QCheckBox::toggled,
         &TfoCfgRelat::checkParcialAgrupGrupo1Click);
    // A click or a key on either list; the handler sets both lists' rows
    // itself, silently.
    for (QListWidget* lista : {static_cast<QListWidget*>(ui->lbCampos), ui->lbLargura})
        connectPick(lista, [this](int linha) { lbCamposClick(linha); });
    connectHandler(ui->lbCampos, &kovrel::ui::CheckListBox::clickCheck,
                   [this](int indice) { lbCamposClickCheck(indice); });
    // textEdited fires only on the user's typing, so the program setting the width text does not
    // re-enter the handler.
    liga(ui->edTitColLarg, &QLineEdit::textEdited, &TfoCfgRelat::edTitColLargChange);
    // A change to any of the three header texts, whether typed or set by the program, goes to the
    // same handler.
    for (QLineEdit* texto : {ui->edRazaoSocial, ui->edTitulo, ui->edTextoCab})
        liga(texto, &QLineEdit::textChanged, &TfoCfgRelat::edTextoCabecalhoChange);
    // Focus leaving either of these edits is caught in eventFilter, which runs the edit's exit
    // handler.
    ui->edTitColLarg->installEventFilter(this);
    ui->edLogo->installEventFilter(this);

    liga(ui->btProcurarLogo, &QPushButton::clicked, &TfoCfgRelat::btProcurarLogoClick);
    liga(ui->btCamposSubTotal, &QPushButton::clicked, &TfoCfgRelat::btCamposSubTotalClick);
    liga(ui->btCamposTotal, &QPushButton::clicked, &TfoCfgRelat::btCamposTotalClick);
    liga(ui->btConfigNum, &QPushButton::clicked, &TfoCfgRelat::btConfigNumClick);
    liga(ui->btAvancado, &QPushButton::clicked, &TfoCfgRelat::btAvancadoClick);

    liga(ui->btPadraoCab, &QPushButton::clicked, &TfoCfgRelat::btPadraoCabClick);
    liga(ui->btPadraoCol, &QPushButton::clicked, &TfoCfgRelat::btPadraoColClick);
    liga(ui->btPadraoDados, &QPushButton::clicked, &TfoCfgRelat::btPadraoDadosClick);
    liga(ui->btPadraoRodape, &QPushButton::clicked, &TfoCfgRelat::btPadraoRodapeClick);
    liga(ui->btPadraoCabGrupo1, &QPushButton::clicked, &TfoCfgRelat::btPadraoCabGrupo1Click);
    liga(ui->btPadraoRodaGrupo1, &QPushButton::clicked, &TfoCfgRelat::btPadraoRodaGrupo1Click);
    liga(ui->btPadraoPagina, &QPushButton::clicked, &TfoCfgRelat::btPadraoPaginaClick);
    liga(ui->btPadraoSumario, &QPushButton::clicked, &TfoCfgRelat::btPadraoSumarioClick);

    // Each font button applies its choice to all of its targets. The column-title font also
    // reaches laAuxTitulo, whose font MedeLargura measures titles with.
    const auto fonte = [this](QPushButton* botao, QList<QWidget*> alvos) {
        connectHandler(botao, &QPushButton::clicked, [this, alvos] { EscolheFonte(alvos); });
    };
    fonte(ui->btFonteRazaoSocial, {ui->pnRazaoSocial});
    fonte(ui->btFonteTitulo, {ui->pnTituloRelatorio});
    fonte(ui->btFonteTextoCab, {ui->pnTextoCab});
    fonte(ui->btFonteTitCol, {ui->pnTitCol, ui->laAuxTitulo});
    fonte(ui->btFonteDados, {ui->laAuxDados});
    fonte(ui->btFonteTextoGenerico, {ui->edTextoGenerico});
    fonte(ui->btFonteUsuario, {ui->edUsuario});
    fonte(ui->btFonteData, {ui->edData});
    fonte(ui->btFonteHora, {ui->edHora});
    fonte(ui->btFontePagina, {ui->edPagina});
    fonte(ui->btFonteCabGrupo1, {ui->laAuxTitCabGrupo1});
    fonte(ui->btFonteRodaGrupo1, {ui->laAuxTitRodaGrupo1});
    fonte(ui->btFonteSumario, {ui->laAuxTotalGeral});
    // Each color button names the template report band it concerns as a member pointer, or none
    // with nullptr.
    const auto cor = [this](QPushButton* botao, QList<QWidget*> alvos,
                            kovrel::report::Band* TfoQR::*faixa) {
        connectHandler(botao, &QPushButton::clicked,
                       [this, alvos, faixa] { EscolheCor(alvos, faixa); });
    };
    cor(ui->btCorCab, {ui->pnRazaoSocial, ui->pnTituloRelatorio, ui->edFundoCab}, nullptr);
    cor(ui->btCorCol, {ui->pnTitCol, ui->edFundoCol}, &TfoQR::qrbandColHeader);
    cor(ui->btCorDados, {ui->laAuxDados, ui->edFundoDados}, &TfoQR::qrbandDetalhe);
    cor(ui->btCorRodape, {ui->edFundoRodape}, nullptr);
    cor(ui->btCorCabGrupo1, {ui->edFundoCabGrupo1}, nullptr);
    cor(ui->btCorRodaGrupo1, {ui->edFundoRodaGrupo1}, nullptr);
    cor(ui->btCorSumario, {ui->edFundoSumario}, nullptr);
}

bool TfoCfgRelat::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        // Leaving the control, not the window.
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Focus moving to another window or to a popup, such as a menu or a combo's list, does not
        // count as leaving.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (objeto == ui->edTitColLarg && ui->edTitColLarg->isEnabled())
                kovrel::ui::guard(this, [this] { edTitColLargExit(); });
            else if (objeto == ui->edLogo)
                kovrel::ui::guard(this, [this] { edLogoExit(); });
        }
    }
    // The event always goes on to the base filter; nothing is swallowed here.
    return Form::eventFilter(objeto, evento);
}

void TfoCfgRelat::formShow() {
    // Settings that cannot be read end the show: the designer closes at
    // once and its entry hands the error on, rather than staying open over
    // half-read settings.
    try {
        FormShow();
    } catch (const kovrel::Exception&) {
        // The exception is kept for the designer's entry to rethrow. The close is queued so that
        // it runs after the show event has finished, not inside it.
        ErroDaExibicao_ = std::current_exception();
        QMetaObject::invokeMethod(
            this, [this] { done(kovrel::ui::mrCancel); }, Qt::QueuedConnection);
    }
}

void TfoCfgRelat::FormShow() {
    // Every list starts empty, so a second show rebuilds the lists instead of appending to them.
    for (QStringList* lista :
         {&CamposSubTotal, &MarcaSubTotal, &CamposTotal, &MarcaTotal, &CamposConfigNum,
          &MarcaConfigNum, &CamposSubSubTotal, &MarcaSubSubTotal, &CamposRelatorio,
          &TitulosRelatorio, &ColunasMarcadas, &LargurasColunas})
        lista->clear();
    // With no width marked as measured, RemedeLargurasMedidas changes nothing until
    // MostraDadosLarguras measures new columns.
    LargurasMedidas_.clear();

    ui->edRazaoSocial->setText(QStringLiteral("Razão Social da Empresa Ltda."));
    ui->edTitulo->setText(QStringLiteral("Título do Relatório"));
    ui->edTextoCab->clear();
    ui->edTextoRodaGrupo1->setText(QStringLiteral("SubTotal:"));
    ui->edSumario->setText(QStringLiteral("Total Geral:"));
    ui->sbImprimir->setToolTip(QStringLiteral("Imprimir relatório (") + ImpressoraPadrao() + u')');

    // Grouping needs at least one sorted field, and the advanced dialog needs two. With one sorted
    // field the group box is enabled but the advanced button is not; with none, both are disabled
    // and the box is unchecked.
    const int ordenadas = int(ListaClassificado.size());
    ui->btAvancado->setEnabled(ordenadas >= 2);
    if (ordenadas >= 1) {
        ui->checkUsarGrupo1->setEnabled(true);
        AgrupamentoIndisponivel = false;
    } else {
        ui->checkUsarGrupo1->setEnabled(false);
        AgrupamentoIndisponivel = true;
        // If the box was checked, unchecking it runs checkUsarGrupo1Click through toggled, and by
        // then the flag is already set.
        ui->checkUsarGrupo1->setChecked(false);
    }

    // The first source found wins: the report list in memory, then the query file's saved report,
    // then the grid's own columns.
    if (!ListaRelatorio.isEmpty()) {
        LimpaCamposEspecial();
        LerTitulos();
        LerListaRelatorio();
        if (!ListaRelatorioAvancado.isEmpty())
            LerCamposRelatorioAv();
        return;
    }

    if (!NomeArquivoConsulta.isEmpty()) {
        LeArquivoRelatorio();
        return;
    }
    setWindowTitle(TituloAssistenteRelatorios());
    LerTitulos();
    // Each grid column becomes a report column, and a numeric one is also offered, checked, in the
    // three total lists. For example, columns NOME and VALOR, with VALOR numeric, give CamposTotal
    // = [VALOR] and MarcaTotal = ["1"].
    for (int i = 0; i < TitulosRelatorio.size(); ++i) {
        const QString nome = GradeRelatorio->column(i).fieldName;
        const kovrel::db::Field* campo =
            GradeRelatorio->dataset() ? GradeRelatorio->dataset()->findField(nome) : nullptr;
        AcrescentaColunaDaGrade(i);
        if (campo && ColunaNumerica(campo->dataType())) {
            for (QStringList* lista : {&CamposSubTotal, &CamposTotal, &CamposSubSubTotal})
                *lista << nome;
            for (QStringList* lista : {&MarcaSubTotal, &MarcaTotal, &MarcaSubSubTotal})
                *lista << QStringLiteral("1");
        }
    }
    // Grouping reads as unavailable while LimpaCampos runs and is set back before the width and
    // group lists are filled.
    AgrupamentoIndisponivel = true;
    LimpaCampos();
    AgrupamentoIndisponivel = false;
    MostraDadosLarguras();
    MostraDadosAgrupados();
}

void TfoCfgRelat::LerTitulos() {
    TitulosRelatorio.clear();
    // Without a grid the titles stay empty, so FormShow's fresh path adds no columns.
    if (!GradeRelatorio)
        return;
    for (int i = 0; i < GradeRelatorio->columnCount(); ++i)
        TitulosRelatorio << GradeRelatorio->columnTitle(i);
}

// Titles are measured in laAuxTitulo's font and data in laAuxDados', with no number mask.
int TfoCfgRelat::MedeLargura(const kovrel::db::Field& Campo, const QString& Titulo) const {
    return LarguraColuna(Campo, Titulo, FonteControle(ui->laAuxTitulo),
                         FonteControle(ui->laAuxDados));
}

// GradeRelatorio must be set; the callers shown check it first. The column's field and the mask
// from its number-format entry give the width, so a checked VALOR entry with thousand separators
// widens the column.
int TfoCfgRelat::LarguraDaColuna(int Coluna) const {
    const QString nome = GradeRelatorio->column(Coluna).fieldName;
    const QString titulo = GradeRelatorio->columnTitle(Coluna);
    const kovrel::db::Field* campo =
        GradeRelatorio->dataset() ? GradeRelatorio->dataset()->findField(nome) : nullptr;
    if (campo)
        return LarguraColuna(*campo, titulo, FonteControle(ui->laAuxTitulo),
                             FonteControle(ui->laAuxDados), MascaraDaColuna(nome));
    // A column without its field: an empty text field.
    const kovrel::db::Field vazio(nullptr, 0, nome, kovrel::db::FieldType::String, 0);
    return MedeLargura(vazio, titulo);
}

// The first checked entry whose text equals the column name gives the mask, built from the
// dialog's separator box and decimal edit. No dialog, or no checked entry, gives an empty mask. A
// decimal text that is no whole number raises from strToInt.
QString TfoCfgRelat::MascaraDaColuna(const QString& Campo) const {
    if (!fConfigCampoNumerico)
        return {};
    const TfConfigCampoNumerico& config = *fConfigCampoNumerico;
    const kovrel::ui::CheckListBox* lista = config.Lista();
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == Campo && lista->isChecked(i))
            return MascaraNumerica(config.ui->checkSeparadorMilhar->isChecked(),
                                   kovrel::text::strToInt(config.ui->sedCasaDecimal->text()));
    return {};
}

// Re-measures only the columns this designer measured itself, as recorded in LargurasMedidas_.
// Widths that came from elsewhere are kept.
void TfoCfgRelat::RemedeLargurasMedidas() {
    if (!GradeRelatorio)
        return;
    for (int i = 0; i < GradeRelatorio->columnCount(); ++i) {
        const QString nome = GradeRelatorio->column(i).fieldName;
        const int pos = Posicao(CamposRelatorio, nome);
        if (pos < 0 || !LargurasMedidas_.contains(nome))
            continue;
        // The new width goes to the column's position in LargurasColunas. Every width-list row
        // whose field row shows the same name gets the same text.
        Grava(LargurasColunas, pos, QString::number(LarguraDaColuna(i)));
        for (int linha = 0; linha < ui->lbCampos->count(); ++linha)
            if (ui->lbCampos->item(linha)->text() == nome && ui->lbLargura->item(linha))
                ui->lbLargura->item(linha)->setText(LargurasColunas[pos]);
    }
}

// Fills the field and width lists in grid column order. A column already in CamposRelatorio shows
// its saved check mark and width. A new one is appended checked, with a freshly measured width
// that is marked as measured.
void TfoCfgRelat::MostraDadosLarguras() {
    if (!GradeRelatorio)
        return;
    for (int i = 0; i < GradeRelatorio->columnCount(); ++i) {
        const QString nome = GradeRelatorio->column(i).fieldName;
        const int pos = Posicao(CamposRelatorio, nome);
        if (pos >= 0) {
            ui->lbCampos->addItem(CamposRelatorio[pos],
                                  MarcaInteira(ColunasMarcadas.value(pos)) == 1);
            ui->lbLargura->addItem(Entrada(LargurasColunas, pos));
        } else {
            CamposRelatorio << nome;
            TitulosRelatorio << GradeRelatorio->columnTitle(i);
            ColunasMarcadas << QStringLiteral("1");
            ui->lbCampos->addItem(nome, true);
            LargurasColunas << QString::number(LarguraDaColuna(i));
            LargurasMedidas_.insert(nome);
            // The width just measured (the column's own entry).
            ui->lbLargura->addItem(LargurasColunas.last());
        }
    }
}

void TfoCfgRelat::MostraDadosAgrupados() {
    // Clearing and reselecting raise no cbAgrupGrupo1Change, because that handler listens to
    // activated, which only the user's choice fires.
    ui->cbAgrupGrupo1->clear();
    ui->cbAgrupGrupo1->addItems(ItensDeGrupo());
    // An index past the new items selects nothing (-1). For example, IndiceGrupo1 = 3 with two
    // items selects none and leaves the header text as it was.
    ui->cbAgrupGrupo1->setCurrentIndex(IndiceGrupo1 < ui->cbAgrupGrupo1->count() ? IndiceGrupo1
                                                                                 : -1);
    // The chosen column's own title, whatever its place in the combo.
    if (ui->cbAgrupGrupo1->currentIndex() >= 0)
        ui->edTextoCabGrupo1->setText(
            TituloDoGrupo(GradeRelatorio, ui->cbAgrupGrupo1->currentText()));
}
