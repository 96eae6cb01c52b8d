/*
 * Non-modal chart of one item's monthly entries and exits. RecebeItemGrafico sets the item and a
 * default period, MontaGrafico runs E_GRAF_MOVIMENTACAO once per month of the period and keeps
 * labels, entries and exits in parallel lists, and MostraPagina shows a slice of those lists as a
 * page of up to twelve months. The four frames hold the chart colours in their palettes: clicking
 * one opens a colour dialog, and AplicaCores reads all four back into the background gradient and
 * the two bar sets.
 */
#include "stock/chart/uGrafMovStq.h"

#include "datamodules/dmDados.h"
#include "db/storedproc.h"
#include "report/preview/previewdialogs.h"
#include "report/render/print.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/chart/mesesgrafico.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/fontdialogs.h"
#include "ui/updownedit.h"
#include "ui_uGrafMovStq.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>

namespace {

const QString kNome = QStringLiteral("fGrafMovStq");

QColor CorDe(const QFrame* Forma) {
    return Forma->palette().color(QPalette::Window);
}

void PintaForma(QFrame* Forma, const QColor& Cor) {
    QPalette p = Forma->palette();
    p.setColor(QPalette::Window, Cor);
    Forma->setPalette(p);
}

} // namespace

TfGrafMovStq::TfGrafMovStq(QWidget* parent) : Form(kNome, parent), ui_(new Ui::TfGrafMovStq) {
    ui_->setupUi(this);
    Panel1 = ui_->Panel1;
    lCodIE = ui_->lCodIE;
    lRodape = ui_->lRodape;
    deLimInf = ui_->deLimInf;
    deLimSup = ui_->deLimSup;
    eNumMeses = ui_->eNumMeses;
    sbAnterior = ui_->sbAnterior;
    sbProx = ui_->sbProx;
    Shape1 = ui_->Shape1;
    Shape2 = ui_->Shape2;
    Shape3 = ui_->Shape3;
    Shape4 = ui_->Shape4;
    checkValores = ui_->checkValores;
    checkTodas = ui_->checkTodas;
    btZoom = ui_->btZoom;
    btExecutar = ui_->btExecutar;
    btImprimir = ui_->btImprimir;
    btFechar = ui_->btFechar;
    // The hidden label holds the item code MontaGrafico sends to the routine.
    lCodIE->hide();
    // Closing deletes the form, so the lookup by name in AbreGraficoMovimentacao only finds an
    // open chart.
    setAttribute(Qt::WA_DeleteOnClose);

    // The design colours: yellow entries, blue exits, a light gradient.
    PintaForma(Shape3, QColor(0xFF, 0xD7, 0x00));
    PintaForma(Shape4, QColor(0x1F, 0x4E, 0xB4));
    PintaForma(Shape1, QColor(0xDC, 0xE6, 0xF5));
    PintaForma(Shape2, QColor(0xFF, 0xFF, 0xFF));

    // Entries and exits are two sets of one series, so each month shows a pair of bars.
    Series1 = new QBarSet(QStringLiteral("E"));
    Series2 = new QBarSet(QStringLiteral("S"));
    Barras_ = new QBarSeries;
    Barras_->append(Series1);
    Barras_->append(Series2);
    Grafico_ = new QChart;
    Grafico_->setTitle(QStringLiteral("Movimentação de Estoque"));
    Grafico_->addSeries(Barras_);
    Grafico_->legend()->hide();
    // Values and axis in the module's number form ("7,6").
    Grafico_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Grafico_->setLocalizeNumbers(true);
    EixoX_ = new QBarCategoryAxis;
    EixoX_->setTitleText(QStringLiteral("Mês"));
    EixoY_ = new QValueAxis;
    EixoY_->setLabelFormat(QStringLiteral("%.0f"));
    Grafico_->addAxis(EixoX_, Qt::AlignBottom);
    Grafico_->addAxis(EixoY_, Qt::AlignLeft);
    Barras_->attachAxis(EixoX_);
    Barras_->attachAxis(EixoY_);
    Barras_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    Chart1 = new QChartView(Grafico_, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setRubberBand(QChartView::RectangleRubberBand);
    // The designed placeholder is swapped for the chart view; replaceWidget does not delete it,
    // hence the delete.
    ui_->layPrincipal->replaceWidget(ui_->pGrafico, Chart1);
    delete ui_->pGrafico;
    // Runs after the frames are painted, since it reads the colours from them.
    AplicaCores();

    eNumMeses->setRange(1, 12);
    for (QFrame* f : {Shape1, Shape2, Shape3, Shape4})
        f->installEventFilter(this);
    connectHandler(btExecutar, &QPushButton::clicked, [this] { MontaGrafico(); });
    connectHandler(btFechar, &QPushButton::clicked, [this] { close(); });
    connectHandler(btZoom, &QPushButton::clicked, [this] { btZoomClick(); });
    connectHandler(btImprimir, &QPushButton::clicked, [this] { Imprime(); });
    connectHandler(sbProx, &QToolButton::clicked, [this] { sbProxClick(); });
    connectHandler(sbAnterior, &QToolButton::clicked, [this] { sbAnteriorClick(); });
    connectHandler(checkValores, &QCheckBox::clicked, [this] { checkValoresClick(); });
    connectChange(eNumMeses, &kovrel::ui::UpDownEdit::changed, [this] { eNumMesesChange(); });

    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfGrafMovStq::~TfGrafMovStq() = default;

void TfGrafMovStq::RecebeItemGrafico(int CodFamilia, const QString& CodIE, const QString& Titulo) {
    CodFamilia_ = CodFamilia;
    lCodIE->setText(CodIE);
    Panel1->setText(Titulo);
    // The default period is the current calendar year, 1 January to 31 December.
    const int ano = QDate::currentDate().year();
    deLimInf->setDate(QDate(ano, 1, 1));
    deLimSup->setDate(QDate(ano, 12, 31));
    checkValores->setChecked(false);
    checkTodas->setChecked(false);
    // setChecked does not emit clicked, so the label visibility is applied by calling the handler.
    checkValoresClick();
}

void TfGrafMovStq::formShow() {
    LoadingScope carregando(*this);
    eNumMeses->setRange(1, 12);
    // Twelve months per page by default, then the data is loaded for the period.
    eNumMeses->setPosition(12);
    MontaGrafico();
}

void TfGrafMovStq::MontaGrafico() {
    // A refused period leaves the bars as they were.
    const QDate de = DataDoEdit(*deLimInf);
    const QDate ate = DataDoEdit(*deLimSup);
    Rotulos_.clear();
    Entradas_.clear();
    Saidas_.clear();
    // One routine object serves every month; all inputs are set again before each run and the
    // outputs XENTRADA and XSAIDA are read after it.
    kovrel::db::StoredProc sp(dmDados->Conexao(), QStringLiteral("E_GRAF_MOVIMENTACAO"));
    for (const TMesGrafico& mes : MesesDoPeriodo(de, ate)) {
        sp.paramByName(QStringLiteral("XFAMILIA")).setAsInteger(CodFamilia_);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(lCodIE->text());
        sp.paramByName(QStringLiteral("XMES")).setAsDate(mes.Inicio);
        sp.paramByName(QStringLiteral("XLIMINF")).setAsDate(de);
        sp.paramByName(QStringLiteral("XLIMSUP")).setAsDate(ate);
        sp.paramByName(QStringLiteral("XCODEMPRESA"))
            .setAsInteger(checkTodas->isChecked() ? 0 : EmpresaAtual()->CodEmpresa);
        sp.execProc();
        Rotulos_.append(mes.Rotulo);
        Entradas_.append(sp.paramByName(QStringLiteral("XENTRADA")).asFloat());
        Saidas_.append(sp.paramByName(QStringLiteral("XSAIDA")).asFloat());
    }
    lRodape->setText(RodapeTotais(Entradas_, Saidas_));
    // A new load always starts at the first page.
    Pagina_ = 1;
    MostraPagina();
}

int TfGrafMovStq::PontosPorPagina() const {
    return std::clamp(eNumMeses->position(), 1, 12);
}

int TfGrafMovStq::Paginas() const {
    const int n = PontosPorPagina();
    // Ceiling division: 14 months at 12 per page give (14 + 11) / 12 = 2 pages; no months still
    // count as 1 page.
    return std::max(1, int((Rotulos_.size() + n - 1) / n));
}

QStringList TfGrafMovStq::RotulosDaPagina() const {
    return EixoX_->categories();
}

void TfGrafMovStq::MostraPagina() {
    const int n = PontosPorPagina();
    // The page is clamped first so the slice below stays inside the lists.
    Pagina_ = std::clamp(Pagina_, 1, Paginas());
    const int inicio = (Pagina_ - 1) * n;
    // Page 2 of 14 months at 12 per page covers indexes 12 and 13, the last page being shorter.
    const int fim = std::min(int(Rotulos_.size()), inicio + n);
    Series1->remove(0, Series1->count());
    Series2->remove(0, Series2->count());
    QStringList rotulos;
    double maior = 0;
    for (int i = inicio; i < fim; ++i) {
        rotulos << Rotulos_[i];
        Series1->append(Entradas_[i]);
        Series2->append(Saidas_[i]);
        maior = std::max({maior, Entradas_[i], Saidas_[i]});
    }
    EixoX_->setCategories(rotulos);
    // The value axis gets 10% headroom above the largest bar, 50 giving 55; an all-zero page uses
    // 0 to 1 so the axis keeps a span.
    EixoY_->setRange(0, maior > 0 ? maior * 1.1 : 1);
    AtualizaBotoes();
}

void TfGrafMovStq::AtualizaBotoes() {
    sbAnterior->setEnabled(Pagina_ > 1);
    // Buttons follow the current page: none is enabled when everything fits on one page.
    sbProx->setEnabled(Pagina_ < Paginas());
}

void TfGrafMovStq::eNumMesesChange() {
    // The page count changes with months per page, so showing restarts at page 1.
    Pagina_ = 1;
    MostraPagina();
}

void TfGrafMovStq::sbProxClick() {
    if (Pagina_ < Paginas()) {
        ++Pagina_;
        MostraPagina();
    }
}

void TfGrafMovStq::sbAnteriorClick() {
    if (Pagina_ > 1) {
        --Pagina_;
        MostraPagina();
    }
}

void TfGrafMovStq::checkValoresClick() {
    Barras_->setLabelsVisible(checkValores->isChecked());
}

void TfGrafMovStq::btZoomClick() {
    Grafico_->zoomReset();
}

void TfGrafMovStq::AplicaCores() {
    QLinearGradient fundo(0, 0, 0, 1);
    fundo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fundo.setColorAt(0, CorDe(Shape2));
    fundo.setColorAt(1, CorDe(Shape1));
    Grafico_->setBackgroundBrush(fundo);
    Series1->setColor(CorDe(Shape3));
    Series2->setColor(CorDe(Shape4));
    Series1->setLabelColor(Qt::black);
    Series2->setLabelColor(Qt::black);
}

bool TfGrafMovStq::eventFilter(QObject* Objeto, QEvent* Evento) {
    // guard runs the colour choice for the released frame; the event still goes on to the base
    // filter.
    if (Evento->type() == QEvent::MouseButtonRelease)
        for (QFrame* f : {Shape1, Shape2, Shape3, Shape4})
            if (Objeto == f)
                kovrel::ui::guard(this, [this, f] { EscolheCor(f); });
    return Form::eventFilter(Objeto, Evento);
}

void TfGrafMovStq::EscolheCor(QFrame* Forma) {
    QColor cor = CorDe(Forma);
    if (!kovrel::ui::FontDialogs::chooseColor(cor))
        return;
    PintaForma(Forma, cor);
    AplicaCores();
    // A bar colour change also reloads the data from the database.
    if (Forma == Shape3 || Forma == Shape4)
        MontaGrafico();
}

void TfGrafMovStq::Imprime() {
    QPrinter impressora;
    // Cancelling the printer choice prints nothing.
    if (!kovrel::report::previewDialogs().choosePrinter(this, impressora, 1))
        return;
    kovrel::report::paintOnPrinter(impressora, [this](QPagedPaintDevice& folha) {
        QPainter pintor(&folha);
        // The chart view is painted onto the printer page as it stands, zoom included.
        Chart1->render(&pintor);
    });
}

TfGrafMovStq& AbreGraficoMovimentacao(int CodFamilia, const QString& CodIE, const QString& Titulo) {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // An open chart is found by its form name and reused with the new item.
    TfGrafMovStq* grafico = aplicacao.forms().find<TfGrafMovStq>(kNome);
    if (!grafico)
        grafico = aplicacao.createForm<TfGrafMovStq>();
    grafico->RecebeItemGrafico(CodFamilia, CodIE, Titulo);
    grafico->show();
    // raise brings a reused chart to the front.
    grafico->raise();
    return *grafico;
}
