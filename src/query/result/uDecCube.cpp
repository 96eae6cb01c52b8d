/*
 * The decision-cube window. When shown, FormActivate runs the result statement again on
 * DecisionQuery1, upper-casing it outside quotes, and builds the cube from that query. It then
 * lists in the combo the summaries that match a column of the result grid Grade, titled like that
 * column. resumos_ maps each combo entry to its summary index in the cube, which DecisionGrid1
 * then displays. Hiding the window closes the query, closing schedules deletion, and
 * MostraCuboDecisao reuses or creates the window, shows it modally and deletes it.
 */
#include "query/result/uDecCube.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmGeralSQL.h"
#include "db/query.h"
#include "host/exports.h"
#include "host/hosttext.h"
#include "host/siblinglibrary.h"
#include "query/model/execucao.h"
#include "query/result/apoiojanelas.h"
#include "query/result/decisiongrid.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/updownedit.h"
#include "ui_uDecCube.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

using kovrel::ui::MsgDlgType;

// Set by the constructor; the destructor clears it only while it still points at that window.
TformDecCube* formDecCube = nullptr;

namespace {

const QString kNome = QStringLiteral("formDecCube");
constexpr int kLarguraPadrao = 50;

} // namespace

// Example: "select nome from t where x = 'abc'" gives "SELECT NOME FROM T WHERE X = 'abc'"; in
// 'it''s', the second quote ends the text and the third starts it again, so "s" keeps its case.
QString MaiusculasForaDasAspas(const QString& Sql) {
    QString r = Sql;
    QChar aspa; // the quote of the text being read; null outside one
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        if (!aspa.isNull()) {
            // A doubled quote inside the text is one quote and the text goes on.
            if (c == aspa)
                aspa = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspa = c;
        } else {
            r[i] = c.toUpper();
        }
    }
    return r;
}

TformDecCube::TformDecCube(QWidget* parent) : Form(kNome, parent), ui_(new Ui::TformDecCube) {
    ui_->setupUi(this);
    sbImprimir = ui_->sbImprimir;
    sbFechar = ui_->sbFechar;
    cbInfoSelecionada = ui_->cbInfoSelecionada;
    eTamCol = ui_->eTamCol;
    DecisionGrid1 = ui_->DecisionGrid1;
    CriaMenus();

    // FormCreate
    DecisionGrid1->setCube(&DecisionCube1);
    DecisionGrid1->setShowTotals(true);
    DecisionGrid1->setDefaultColumnWidth(kLarguraPadrao);
    // Widths range from 20 to 200, starting at 50, which is the same width given to the grid
    // above.
    eTamCol->setRange(20, 200);
    eTamCol->setText(QString::number(kLarguraPadrao));
    DecisionGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the clicked point, mapped from the viewport to the screen.
    connectHandler(DecisionGrid1, &QWidget::customContextMenuRequested, [this](const QPoint& p) {
        PopupMenu1->popup(DecisionGrid1->viewport()->mapToGlobal(p));
    });
    connectChange(cbInfoSelecionada, &QComboBox::currentIndexChanged,
                  [this] { cbInfoSelecionadaChange(); });
    connectChange(eTamCol, &kovrel::ui::UpDownEdit::changed, [this] { eTamColChange(); });
    connectHandler(sbImprimir, &QToolButton::clicked, [this] { sbImprimirClick(); });
    connectHandler(sbFechar, &QToolButton::clicked, [this] { sbFecharClick(); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
    formDecCube = this;
}

TformDecCube::~TformDecCube() {
    // The check keeps a newer window's pointer from being cleared by an older window's destructor.
    if (formDecCube == this)
        formDecCube = nullptr;
}

void TformDecCube::CriaMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setMenuBar(MainMenu1);
    QMenu* arquivo = MainMenu1->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("Arquivo1"));
    Imprimir1 = NovaAcao(this, "Imprimir1", QStringLiteral("Imprimir..."));
    arquivo->addAction(Imprimir1);
    QMenu* exportar = arquivo->addMenu(QStringLiteral("Exportar Dados"));
    exportar->setObjectName(QStringLiteral("ExportarDados1"));
    // Kept as designed: they do nothing.
    Excel1 = NovaAcao(this, "Excel1", QStringLiteral("&Excel"));
    Word1 = NovaAcao(this, "Word1", QStringLiteral("&Word"));
    exportar->addActions({Excel1, Word1});
    arquivo->addSeparator();
    Sair1 = NovaAcao(this, "Sair1", QStringLiteral("Sair"));
    arquivo->addAction(Sair1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprimir2 = NovaAcao(this, "Imprimir2", QStringLiteral("Imprimir..."));
    Fechar1 = NovaAcao(this, "Fechar1", QStringLiteral("&Fechar"));
    PopupMenu1->addActions({Imprimir2, Fechar1});

    // Both print entries call the same handler, and Sair1 and Fechar1 both close the window.
    connectHandler(Imprimir1, &QAction::triggered, [this] { sbImprimirClick(); });
    connectHandler(Imprimir2, &QAction::triggered, [this] { sbImprimirClick(); });
    connectHandler(Sair1, &QAction::triggered, [this] { Sair1Click(); });
    connectHandler(Fechar1, &QAction::triggered, [this] { sbFecharClick(); });
}

void TformDecCube::formShow() {
    // Activation runs when the window is shown.
    FormActivate();
}

void TformDecCube::hideEvent(QHideEvent* event) {
    Form::hideEvent(event);
    // FormDeactivate closes the query on hide, so the next show reads the rows again.
    kovrel::ui::guard(this, [this] { FormDeactivate(); });
}

void TformDecCube::closeEvent(QCloseEvent* event) {
    Form::closeEvent(event);
    // A refused close leaves the window alive.
    if (event->isAccepted())
        kovrel::ui::guard(this, [this] { FormClose(); });
}

void TformDecCube::FormActivate() {
    // The order matters: the query is closed and the cube, combo and resumos_ are cleared before
    // reopening, and build runs only after AbreConsulta because it reads the open query.
    LoadingScope carregando(*this);
    kovrel::db::Query& consulta = *dmGeralSQL->DecisionQuery1;
    consulta.close();
    const QString sql = MaiusculasForaDasAspas(dmDados->qConsulta->sql());
    DecisionCube1.clearDimensionMap();
    cbInfoSelecionada->clear();
    resumos_.clear();
    DecisionCube1.setDataSet(&consulta);
    AbreConsulta(consulta, sql);
    DecisionCube1.build();

    for (int s = 0; s < DecisionCube1.summaryCount(); ++s) {
        kovrel::cube::Summary& resumo = DecisionCube1.summary(s);
        // A summary with no grid column of the same field name (or with no Grade) stays out of the
        // combo; only the first matching column counts.
        for (int c = 0; Grade && c < Grade->columnCount(); ++c) {
            if (Grade->column(c).fieldName != resumo.fieldName)
                continue;
            const QString titulo = Grade->columnTitle(c);
            cbInfoSelecionada->addItem(titulo);
            resumos_ << s;
            resumo.name = titulo;
            resumo.displayFormat = QStringLiteral("#,##0.00");
            break;
        }
    }
    cbInfoSelecionada->setCurrentIndex(0);
    // The decision source starts on its first summary.
    const int primeiro = resumos_.isEmpty() ? 0 : resumos_.first();
    DecisionGrid1->setCurrentSummary(DecisionCube1.summaryCount() > 0 ? primeiro : -1);
}

void TformDecCube::FormDeactivate() {
    dmGeralSQL->DecisionQuery1->close();
}

void TformDecCube::FormClose() {
    deleteLater();
}

void TformDecCube::cbInfoSelecionadaChange() {
    const int i = cbInfoSelecionada->currentIndex();
    // Guards against the -1 index of an empty or cleared combo.
    if (i >= 0 && i < resumos_.size())
        DecisionGrid1->setCurrentSummary(resumos_[i]);
}

void TformDecCube::eTamColChange() {
    int largura = 0;
    // Text that is not an integer falls back to the default width of 50.
    if (!kovrel::text::tryStrToInt(eTamCol->text(), largura))
        largura = kLarguraPadrao;
    DecisionGrid1->setDefaultColumnWidth(largura);
}

void TformDecCube::sbImprimirClick() {
    // The library is loaded on each print; if it fails to load, an error message is shown and
    // nothing prints.
    kovrel::host::SiblingLibrary biblioteca(QString::fromLatin1(kovrel::host::kTarvikLibrary));
    if (!biblioteca.isLoaded()) {
        Mensagem(objectName(), QStringLiteral("Não foi possível carregar a DLL 'Lib\\Tarvik.dll'."),
                 MsgDlgType::Error, QStringLiteral("Erro"), 1);
        return;
    }
    auto* imprime =
        FuncaoExigida<kovrel::host::ImprimeCubeProc>(biblioteca, kovrel::host::kImprimeCube);
    const kovrel::host::HostText titulo(Titulo);
    // The print function gets the cube and the grid themselves, along with the window's title and
    // the logged-in company and user.
    imprime(&DecisionCube1, DecisionGrid1, titulo.get(), 1, EmpresaLogada, UsuarioLogado);
}

void TformDecCube::sbFecharClick() {
    close();
}

void TformDecCube::Sair1Click() {
    close();
}

void TformDecCube::BitBtn1Click() {
    close();
}

void MostraCuboDecisao(kovrel::ui::TDBGrid3D* Grade, const QString& Titulo) {
    auto& aplicacao = kovrel::ui::Application::instance();
    // At most one such window exists at a time: one found by name is reused, otherwise one is
    // created.
    QPointer<TformDecCube> form = aplicacao.forms().find<TformDecCube>(kNome);
    if (!form)
        form = aplicacao.createForm<TformDecCube>();
    form->Grade = Grade;
    form->Titulo = Titulo;
    try {
        form->showModal();
    } catch (...) {
        // The window is deleted whether showModal returns or throws; QPointer yields null if the
        // window was already deleted, and deleting null does nothing.
        delete form.data();
        throw;
    }
    delete form.data();
}
