/*
 * Shows the result of an assistant query and offers what can be done with it. VisualizaConsulta
 * opens the statement in dmDados's shared qConsulta, binds it to the grid of a single reused
 * window and shows that window modally. Each showing sets the column titles and widths, puts the
 * statement in the memo and enables the decision cube only for a grouped query. Menu items, the
 * context menu and buttons lead to a few handlers: the report assistant, the export library, the
 * decision cube and GeraArquivo, which asks for a path and copies the grid's rows into a local
 * file through GeraArquivoLocal.
 */
#include "query/result/UnitResultConsulta.h"

#include "datamodules/dmDados.h"
#include "db/common/errors.h"
#include "db/query.h"
#include "host/exports.h"
#include "host/siblinglibrary.h"
#include "query/exports/batchmove.h"
#include "query/model/execucao.h"
#include "query/model/listas.h"
#include "query/result/apoiojanelas.h"
#include "query/result/uDecCube.h"
#include "query/wizard/etapasassistente.h"
#include "services/uErroOracle.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/savetarget.h"
#include "ui/unitregistry.h"
#include "ui_UnitResultConsulta.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

using kovrel::localdb::TableType;
using kovrel::ui::MsgDlgType;

TfoResultConsulta* foResultConsulta = nullptr;

namespace {

const QString kNome = QStringLiteral("foResultConsulta");

} // namespace

TfoResultConsulta::TfoResultConsulta(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfoResultConsulta) {
    ui_->setupUi(this);
    // The designer's widgets are copied to public fields, which the handlers and VisualizaConsulta
    // use.
    DBGrid1 = ui_->DBGrid1;
    Memo1 = ui_->Memo1;
    sbFechar = ui_->sbFechar;
    btExportar = ui_->btExportar;
    btDecCube = ui_->btDecCube;
    btVoltar = ui_->btVoltar;
    BitBtn5 = ui_->BitBtn5;
    CriaMenus();

    using Grade = kovrel::ui::TDBGrid3D;
    DBGrid1->setOptions(Grade::Titles | Grade::Indicator | Grade::ColLines | Grade::RowLines |
                        Grade::Tabs | Grade::ConfirmDelete | Grade::CancelOnExit);
    DBGrid1->setReadOnly(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal's point is mapped from the grid's viewport to the screen, where the popup opens.
    connectHandler(DBGrid1, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    DBGrid1->installEventFilter(this);
    // A plain-text editor receives its mouse events on its viewport, so the double-click filter
    // sits there rather than on Memo1.
    Memo1->viewport()->installEventFilter(this);

    connectHandler(sbFechar, &QToolButton::clicked, [this] { sbFecharClick(); });
    connectHandler(btVoltar, &QPushButton::clicked, [this] { btVoltarClick(); });
    connectHandler(BitBtn5, &QPushButton::clicked, [this] { BitBtn5Click(); });
    connectHandler(btExportar, &QPushButton::clicked, [this] { btExportarClick(); });
    connectHandler(btDecCube, &QPushButton::clicked, [this] { btDecCubeClick(); });

    // FormCreate
    TTradutor tradutor;
    // The translator is given its database name before it translates the form's texts.
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    // The global pointer is set last, after the form's texts and error handling are in place.
    foResultConsulta = this;
}

TfoResultConsulta::~TfoResultConsulta() {
    // qConsulta is dmDados's, not this window's, so the grid lets go of it before the grid is
    // destroyed.
    DBGrid1->setDataset(nullptr);
    // The global is cleared only while it still names this window.
    if (foResultConsulta == this)
        foResultConsulta = nullptr;
}

void TfoResultConsulta::CriaMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setMenuBar(MainMenu1);

    QMenu* consulta = MainMenu1->addMenu(QStringLiteral("&Consulta"));
    consulta->setObjectName(QStringLiteral("Consulta1"));
    Exportar1 = NovaAcao(this, "Exportar1", QStringLiteral("&Exportar..."));
    consulta->addAction(Exportar1);
    QMenu* arquivo = consulta->addMenu(QStringLiteral("&Gerar Arquivo em Disco"));
    arquivo->setObjectName(QStringLiteral("GerarArquivoemDisco1"));
    ArquivosdBASEdbf1 =
        NovaAcao(this, "ArquivosdBASEdbf1", QStringLiteral("Arquivo &dBASE (*.dbf)"));
    ArquivosParadoxdb1 =
        NovaAcao(this, "ArquivosParadoxdb1", QStringLiteral("Arquivo &Paradox (*.db)"));
    Arquivostextotxt1 =
        NovaAcao(this, "Arquivostextotxt1", QStringLiteral("Arquivo &Texto (*.txt)"));
    arquivo->addActions({ArquivosdBASEdbf1, ArquivosParadoxdb1, Arquivostextotxt1});
    DecisionCube2 = NovaAcao(this, "DecisionCube2", QStringLiteral("Decision Cube..."));
    consulta->addAction(DecisionCube2);
    QMenu* janela = MainMenu1->addMenu(QStringLiteral("Janela"));
    janela->setObjectName(QStringLiteral("Janela1"));
    Fechar1 = NovaAcao(this, "Fechar1", QStringLiteral("Fechar"));
    janela->addAction(Fechar1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprimir1 = NovaAcao(this, "Imprimir1", QStringLiteral("Assistente de &Relatórios..."));
    AssistentedeExportacaodeDados1 =
        NovaAcao(this, "AssistentedeExportacaodeDados1",
                 QStringLiteral("Assistente de &Exportação de Dados..."));
    DecisionCube1 = NovaAcao(this, "DecisionCube1", QStringLiteral("Decision Cube"));
    PopupMenu1->addActions({Imprimir1, AssistentedeExportacaodeDados1, DecisionCube1});

    // Each action calls its handler through a member pointer; several actions share one, for
    // example both Decision Cube items and the button reach btDecCubeClick.
    const auto liga = [this](QAction* a, void (TfoResultConsulta::*handler)()) {
        connectHandler(a, &QAction::triggered, [this, handler] { (this->*handler)(); });
    };
    liga(Exportar1, &TfoResultConsulta::btExportarClick);
    liga(ArquivosdBASEdbf1, &TfoResultConsulta::ArquivosdBASEdbf1Click);
    liga(ArquivosParadoxdb1, &TfoResultConsulta::ArquivosParadoxdb1Click);
    liga(Arquivostextotxt1, &TfoResultConsulta::Arquivostextotxt1Click);
    liga(DecisionCube2, &TfoResultConsulta::btDecCubeClick);
    liga(Fechar1, &TfoResultConsulta::sbFecharClick);
    liga(Imprimir1, &TfoResultConsulta::Imprimir1Click);
    liga(AssistentedeExportacaodeDados1, &TfoResultConsulta::btExportarClick);
    liga(DecisionCube1, &TfoResultConsulta::btDecCubeClick);
}

bool TfoResultConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DBGrid1 && evento->type() == QEvent::FocusIn)
        kovrel::ui::guard(this, [this] { DBGrid1Enter(); });
    else if (objeto == Memo1->viewport() && evento->type() == QEvent::MouseButtonDblClick)
        kovrel::ui::guard(this, [this] { Memo1DblClick(); });
    // The handlers only observe: the decision on the event itself is left to Form::eventFilter.
    return Form::eventFilter(objeto, evento);
}

void TfoResultConsulta::formShow() {
    FormShow();
    // Activation runs each time the window is shown.
    FormActivate();
}

void TfoResultConsulta::FormShow() {
    // Titles beyond the grid's columns are ignored and columns beyond the titles keep theirs: 5
    // columns and 3 titles set the first 3.
    const int n = std::min(DBGrid1->columnCount(), int(Titulos.size()));
    for (int i = 0; i < n; ++i)
        DBGrid1->setColumnTitle(i, Titulos[i]);
    AjustaLarguras();
}

void TfoResultConsulta::AjustaLarguras() {
    // Each column as wide as its title and the widest of its values, so
    // that no number or date is cut; the first rows are enough to see the
    // values' sizes without reading a large result twice.
    constexpr int kLinhasMedidas = 1000;
    constexpr int kMargem = 8;
    const QFontMetrics fm(DBGrid1->font());
    const int linhas = std::min(DBGrid1->rowCount(), kLinhasMedidas);
    for (int c = 0; c < DBGrid1->columnCount(); ++c) {
        int largura = 0;
        for (int l = 0; l < linhas; ++l)
            largura = std::max(largura, fm.horizontalAdvance(DBGrid1->cellText(l, c)));
        // The title as the header draws it: its padding and sort mark too.
        const int titulo = DBGrid1->horizontalHeader()->sectionSizeHint(c);
        kovrel::ui::GridColumn coluna = DBGrid1->column(c);
        // Example: a header hint of 60 and a widest value of 45 give max(60, 53) = 60; a widest
        // value of 70 gives 78.
        coluna.width = std::max(titulo, largura + kMargem);
        DBGrid1->setColumn(c, coluna);
    }
}

void TfoResultConsulta::FormActivate() {
    Memo1->setPlainText(dmDados->qConsulta->sql());
    // ListaAgrupado is read at each showing, so all three cube entries follow the assistant's
    // current query: enabled only when it has grouped columns.
    const bool agrupada = !ListaAgrupado.isEmpty();
    btDecCube->setEnabled(agrupada);
    DecisionCube1->setEnabled(agrupada);
    DecisionCube2->setEnabled(agrupada);
}

void TfoResultConsulta::DBGrid1Enter() {
    // The count is read on each focus, so it matches the statement now open.
    DBGrid1->setToolTip(
        QStringLiteral("Total: %1 registro(s)").arg(dmDados->qConsulta->recordCount()));
}

void TfoResultConsulta::Memo1DblClick() {
    // The whole statement, not a selection, goes to the clipboard.
    QGuiApplication::clipboard()->setText(Memo1->toPlainText());
}

void TfoResultConsulta::btVoltarClick() {
    close();
}

void TfoResultConsulta::sbFecharClick() {
    close();
}

void TfoResultConsulta::BitBtn5Click() {
    btRelatorioClick();
}

void TfoResultConsulta::Imprimir1Click() {
    btRelatorioClick();
}

void TfoResultConsulta::btRelatorioClick() {
    MostraAssistenteRelatorio(DBGrid1, nullptr, {}, {});
}

void TfoResultConsulta::btExportarClick() {
    // The library is looked up by its fixed name; when it is not loaded, message 2 is shown and
    // nothing is exported.
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kDexloLibrary));
    if (!biblioteca.isLoaded()) {
        Mensagem(objectName(), QStringLiteral("Impossível localizar a DLL 'Lib\\Dexlo.dll'."),
                 MsgDlgType::Error, QStringLiteral("FenkWin"), 2);
        return;
    }
    // FuncaoExigida raises when the export is missing, so exporta is never null when called.
    auto* exporta =
        FuncaoExigida<kovrel::host::ExportaDadosProc>(biblioteca, kovrel::host::kExportaDados);
    // The library is released when it returns, also when it raises.
    exporta(DBGrid1, dmDados);
}

void TfoResultConsulta::btDecCubeClick() {
    MostraCuboDecisao(DBGrid1, QStringLiteral("Cubo de Decisão"));
}

void TfoResultConsulta::ArquivosdBASEdbf1Click() {
    GeraArquivo(TableType::DBase, QStringLiteral("Arquivos dBASE (*.dbf)|*.dbf"));
}

void TfoResultConsulta::ArquivosParadoxdb1Click() {
    GeraArquivo(TableType::Paradox, QStringLiteral("Arquivos Paradox (*.db)|*.db"));
}

void TfoResultConsulta::Arquivostextotxt1Click() {
    GeraArquivo(TableType::Ascii, QStringLiteral("Arquivos Texto (*.txt)|*.txt"));
}

void TfoResultConsulta::GeraArquivo(TableType Tipo, const QString& Filtro) {
    // Closing first lets the type change even after an earlier file was written.
    Table1.close();
    Table1.setTableType(Tipo);
    kovrel::ui::FileRequest dialogo;
    dialogo.kind = kovrel::ui::FileRequest::Save;
    dialogo.title = QStringLiteral("Gerar Arquivo");
    dialogo.defaultExt = kovrel::localdb::defaultExtension(Tipo);
    dialogo.filter = Filtro;
    // A cancelled dialog leaves no file; only the table's type has changed.
    if (!kovrel::ui::Dialogs::fileDialog(dialogo))
        return;
    Table1.setTableName(dialogo.fileName);
    // Every file the table would write is confirmed in turn; one refusal stops before anything is
    // created.
    for (const auto& [arquivo, tipo] : Table1.targetFiles())
        if (!kovrel::ui::confirmSaveTarget(arquivo, tipo))
            return;
    // GeraArquivoLocal sets type and name again itself, so it works on any table, not only Table1.
    GeraArquivoLocal(Table1, Tipo, dialogo.fileName, *DBGrid1);
}

void GeraArquivoLocal(kovrel::localdb::LocalTable& Tabela, TableType Tipo, const QString& Caminho,
                      const kovrel::ui::TDBGrid3D& Grade) {
    kovrel::db::Dataset* consulta = Grade.dataset();
    // No grid dataset, or one not open, raises instead of creating a table.
    if (!consulta || !consulta->active())
        throw kovrel::EInvalidOperation(QStringLiteral("A consulta não está aberta"));
    Tabela.close();
    Tabela.setTableType(Tipo);
    Tabela.setTableName(Caminho);
    // The field list is rebuilt from the grid's columns, in their order and with their field
    // names; dataset fields without a grid column are left out.
    Tabela.fieldDefs().clear();
    for (int i = 0; i < Grade.columnCount(); ++i) {
        const kovrel::db::Field* campo = consulta->fieldByName(Grade.column(i).fieldName);
        int tamanho = 0;
        // Fixed-size types get size 0; every other type, strings included, takes the dataset
        // field's data size.
        switch (campo->dataType()) {
        case kovrel::db::FieldType::Smallint:
        case kovrel::db::FieldType::Integer:
        case kovrel::db::FieldType::Float:
        case kovrel::db::FieldType::DateTime:
        case kovrel::db::FieldType::Bytes:
        case kovrel::db::FieldType::AutoInc:
            break;
        default:
            tamanho = campo->dataSize();
        }
        Tabela.fieldDefs().append({campo->fieldName(), campo->dataType(), tamanho});
    }
    // Creation is outside the try, so its failure propagates as it is; a failure during the copy
    // calls cancel on the table and rethrows the same exception.
    Tabela.createTable();
    try {
        kovrel::localdb::batchCopy(*consulta, Tabela);
        Tabela.close();
    } catch (...) {
        Tabela.cancel();
        throw;
    }
}

void VisualizaConsulta(const QString& Sql, const QStringList& Titulos) {
    auto& aplicacao = kovrel::ui::Application::instance();
    // One window serves every run: it is found by name and made only the first time.
    TfoResultConsulta* form = aplicacao.forms().find<TfoResultConsulta>(kNome);
    if (!form)
        form = aplicacao.createForm<TfoResultConsulta>();
    // The titles are stored before showing, since FormShow reads them.
    form->Titulos = Titulos;
    kovrel::db::Query& consulta = *dmDados->qConsulta;
    // The grid is bound before the query reopens, so it follows the new result.
    form->DBGrid1->setDataset(&consulta);
    try {
        consulta.close();
        AbreConsulta(consulta, Sql);
        consulta.last();
    } catch (const kovrel::db::DatabaseError& E) {
        // A refused statement shows two messages, the general one and then the database's text
        // from MensagemErroOracle; the window is not shown, though its grid stays bound to
        // qConsulta.
        Mensagem(kNome,
                 QStringLiteral("Não foi possível executar a consulta sugerida.<enter>Verifique a "
                                "consulta formulada, permanecendo o problema, entre em contato com "
                                "a RULO."),
                 MsgDlgType::Error, QStringLiteral("FenkWin"), 1);
        Mensagem(kNome, MensagemErroOracle(E), MsgDlgType::Error, QStringLiteral("FENKWin"), 0);
        return;
    }
    // The grid shows every column of the new statement.
    form->DBGrid1->clearColumns();
    form->DBGrid1->addFieldColumns();
    // showModal runs formShow, which titles and sizes the columns just made.
    form->showModal();
}

void RegistraUnitResultConsulta(kovrel::ui::UnitRegistry& unidades) {
    // The first function installs VisualizaConsulta at load; the second installs an empty function
    // at unload.
    unidades.add(
        QStringLiteral("UnitResultConsulta"), [] { DefineVisualizaConsulta(VisualizaConsulta); },
        [] { DefineVisualizaConsulta({}); });
}
