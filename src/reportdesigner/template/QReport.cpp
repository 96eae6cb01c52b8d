/*
 * Builds a fixed report form in code. It has a page header with logo and title, a title child
 * band, a column header, two group-header levels with their footers, a detail band, a summary and
 * a page footer; the level-2 header, its footer and that footer's child are created disabled. foQR
 * points to the live form, and the column collections hold per-column labels and data texts.
 * Before-print hooks resize bands to their texts and move footer items and aggregate labels so
 * that none print over another. Preview opens the standard preview with a fresh mail object, which
 * is freed after the preview.
 */
#include "reportdesigner/template/QReport.h"

#include "host/hosttext.h"
#include "report/colors.h"
#include "report/metrics.h"
#include "reportdesigner/model/globaisrelatorio.h"
#include "services/QRStandardPreview.h"
#include "services/uFENK.h"
#include "services/uMailFenk.h"
#include "services/uTradutor.h"
#include "text/format.h"
#include "text/formatsettings.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace kovrel::report;

// The constructor sets this and the destructor clears it, but only while it still points to that
// form, so destroying an older form leaves a newer form's pointer alone.
TfoQR* foQR = nullptr;
TMailFenk* MailRelatorioDesigner = nullptr;
TControlesColuna<Label> LabelsTituloColuna;
TControlesColuna<DataText> TextosDados;
TControlesColuna<Label> LabelsSubTotal;
TControlesColuna<Label> LabelsSubSubTotal;
TControlesColuna<Label> LabelsTotalGeral;
// QuickRep1BeforePrint sets this to true when the summary-function row is 4; nothing in this file
// clears it.
bool ZeradoTotalGeral = false;

namespace {

template <class T> T* texto(T* c, double left, double top, const FontSpec& font) {
    c->setFont(font);
    // The width starts at 0 with auto-size on, so it comes from the text when printed; the height
    // is the font's line height.
    c->setGeometry(left, top, 0, lineHeight(font));
    c->setAutoSize(true);
    return c;
}

Label* rotulo(Band* band, const QString& name, const QString& caption, double left, double top,
              const FontSpec& font) {
    Label* l = texto(band->addLabel(name), left, top, font);
    l->setText(caption);
    return l;
}

SystemData* sistema(Band* band, const QString& name, SystemDataKind kind, double left,
                    const FontSpec& font) {
    // Every system item starts at top 5, the footer's kTopoRodape, where qrbandFooterBeforePrint
    // puts it back on each print.
    SystemData* s = texto(band->addSystemData(name), left, 5, font);
    s->setKind(kind);
    return s;
}

// Room kept between a band's text and a value beside it.
constexpr double kFolga = 3;

// A band's own text ("SubTotal:", "Total Geral:", "Total: ") and its
// aggregate labels, each as wide as what it prints now, never print over
// one another. A value keeps the right edge of its column (one wider than
// the room left of that edge starts at the paper's edge, never cut). When a
// value would run into the text (the first column carries one), the
// values go below the text; a value that meets one already placed on its
// line (a long average beside its neighbour) takes the next line, and the
// band grows to hold them. Returns the lowest edge of the labels, 0
// without any.
double AgregadosSemSobreposicao(const Label& Texto, const TControlesColuna<Label>& Rotulos,
                                double Margem) {
    // A label takes the right edge of its column's data text when there is one, so totals line up
    // under their values; otherwise it keeps its own right edge. For example, data at left 400,
    // width 60 and a label 80 wide give left 460 - 80 = 380.
    const auto direita = [&Rotulos](int p) {
        const DataText* dado = TextosDados[p];
        return dado ? dado->left() + dado->width() : Rotulos[p]->left() + Rotulos[p]->width();
    };
    // Two spans meet when they overlap or lie closer than kFolga. [100,150] and [152,200] meet (a
    // gap of 2); [100,150] and [154,200] do not.
    const auto meet = [](double esquerda1, double direita1, double esquerda2, double direita2) {
        return esquerda1 < direita2 + kFolga && esquerda2 < direita1 + kFolga;
    };
    const bool comTexto = !Texto.text().isEmpty();
    bool abaixo = false;
    double altura = Texto.height();
    for (int p = 0; p <= Rotulos.Ultima(); ++p)
        if (Label* r = Rotulos[p]) {
            // With a margin of 38, a 500-wide label ending at 460 would start at -40. It starts at
            // -38 instead and runs past 460 to fit.
            r->setLeft(std::max(-Margem, direita(p) - r->width()));
            altura = std::max(altura, r->height());
            // One collision with the band's text moves every value below it, not just the one that
            // collided.
            abaixo = abaixo || (comTexto && meet(r->left(), r->left() + r->width(), Texto.left(),
                                                 Texto.left() + Texto.width()));
        }
    // The spans taken on each line of values, by line.
    std::vector<std::vector<std::pair<double, double>>> linhas;
    // "Below" means one point under the text's bottom: text at top 3 with height 16 gives a first
    // line at 20.
    const double primeira = abaixo ? Texto.top() + Texto.height() + 1 : Texto.top();
    double fundo = 0;
    for (int p = 0; p <= Rotulos.Ultima(); ++p) {
        Label* r = Rotulos[p];
        if (!r)
            continue;
        const double esquerda = r->left(), fim = r->left() + r->width();
        // This is first fit: in column order, each label goes on the first line where it meets no
        // span already placed, and a new line opens when none fits.
        size_t linha = 0;
        for (; linha < linhas.size(); ++linha)
            if (std::none_of(linhas[linha].begin(), linhas[linha].end(),
                             [&](const auto& o) { return meet(esquerda, fim, o.first, o.second); }))
                break;
        if (linha == linhas.size())
            linhas.emplace_back();
        linhas[linha].emplace_back(esquerda, fim);
        // Lines are spaced by the tallest of the text and the labels, plus 1. With height 16 and a
        // first line at 20, the second line starts at 37.
        r->setTop(primeira + double(linha) * (altura + 1));
        fundo = std::max(fundo, r->top() + r->height());
    }
    return fundo;
}

// Where the footer's items start, and the footer's designed height.
constexpr double kTopoRodape = 5;
constexpr double kAlturaRodape = 40;

// A text with every digit an "8": the widest a date or a number shows.
QString Oitos(QString Texto) {
    // Only digits change; separators, letters and day-period markers keep their own width.
    for (QChar& c : Texto)
        if (c.isDigit())
            c = u'8';
    return Texto;
}

// The widest a footer item prints: a label its text, a system item its
// prefix and the widest value it may show.
QString AmostraRodape(const TextControl& Controle) {
    // A label is measured by its displayed text; only system items get a sample value.
    const auto* s = dynamic_cast<const SystemData*>(&Controle);
    if (!s)
        return Controle.displayText(nullptr);
    // The moment is fixed with a two-digit day, month and hour, so each field shows as many digits
    // as it can.
    const QDateTime momento(QDate(2000, 12, 28), QTime(23, 59, 59));
    switch (s->kind()) {
    case SystemDataKind::Date:
        return s->text() + Oitos(kovrel::text::dateToStr(momento.date()));
    case SystemDataKind::Time:
        return s->text() + Oitos(kovrel::text::formatDateTime(
                               kovrel::text::formatSettings().longTimeFormat, momento));
    case SystemDataKind::DateTime:
        return s->text() + Oitos(kovrel::text::dateTimeToStr(momento));
    case SystemDataKind::PageNumber:
    case SystemDataKind::PageCount:
        break;
    }
    // A page number of up to three digits: the report the platform gives
    // no page number before its footer prints.
    return s->text() + QStringLiteral("888");
}

} // namespace

TfoQR::TfoQR(QWidget* parent) : Form(QStringLiteral("foQR"), parent) {
    // These export formats are offered when the report is saved.
    Filtros = {ExportFormat::Wmf,  ExportFormat::Rtf,  ExportFormat::Excel,
               ExportFormat::Text, ExportFormat::Html, ExportFormat::Csv};
    QuickRep1.setSaveFormats(Filtros);
    criaBandas();
    // FormCreate runs after the bands exist because it resizes the logo and may make the page
    // header taller.
    FormCreate();
    // The designed heights are recorded after FormCreate, so a header grown for a tall logo keeps
    // that height as its minimum in AjustaAlturasAosTextos.
    for (Band* b : {qrbandPageHeader, qrbandColHeader, qrbandGrupo1, qrbandGrupo2, qrbandDetalhe})
        alturasProjetadas_.emplace_back(b, b->height());
    foQR = this;
}

TfoQR::~TfoQR() {
    // The per-column controls go with the bands that own them.
    LabelsTituloColuna.Limpa();
    TextosDados.Limpa();
    LabelsSubTotal.Limpa();
    LabelsSubSubTotal.Limpa();
    LabelsTotalGeral.Limpa();
    if (foQR == this)
        foQR = nullptr;
}

void TfoQR::criaBandas() {
    Report& r = QuickRep1;
    r.setName(QStringLiteral("QuickRep1"));
    r.setDataset(&qConsulta, QStringLiteral("qConsulta"));
    r.page().paperSize = PaperSize::A4;
    r.page().orientation = Orientation::Portrait;
    r.setFont(fontSpec(10));
    r.setPrintIfEmpty(false);
    r.options().firstPageHeader = true;
    r.options().lastPageFooter = true;
    // The report calls these hooks; previewHook must return the preview widget it shows.
    r.beforePrint = [this](Report&) { QuickRep1BeforePrint(); };
    r.previewHook = [this](Report& report) { return QuickRep1Preview(report); };
    r.afterPreview = [this](Report&) { QuickRep1AfterPreview(); };

    // Wraps a member handler as a band hook that ignores the band and never touches the print
    // flag.
    const auto ajuste = [](void (TfoQR::*handler)(), TfoQR* form) {
        return [form, handler](Band&, bool&) { (form->*handler)(); };
    };
    // Bands without an adjustment of their own get a hook that does nothing.
    const auto nada = [](Band&, bool&) {};

    qrbandPageHeader = r.addBand(BandType::PageHeader, QStringLiteral("qrbandPageHeader"), 56);
    qrbandPageHeader->frame().top = true;
    qrbandPageHeader->frame().bottom = true;
    qrbandPageHeader->beforePrint = nada;
    qrimageLogo = qrbandPageHeader->addImage(QStringLiteral("qrimageLogo"));
    qrimageLogo->setGeometry(6, 4, 49, 49);
    qrimageLogo->setStretch(true);
    qrlRazaoSocial = rotulo(qrbandPageHeader, QStringLiteral("qrlRazaoSocial"), QString(), 72, 8,
                            fontSpec(10, true));
    FontSpec titulo = fontSpec(16, true, true);
    titulo.color = colorFromInt(colors::clNavy);
    qrlTitulo = rotulo(qrbandPageHeader, QStringLiteral("qrlTitulo"), QString(), 72, 27, titulo);
    qrlTitulo->setTransparent(true);

    qrchildTitulo = r.addChildBand(qrbandPageHeader, QStringLiteral("qrchildTitulo"), 19);
    qrchildTitulo->beforePrint = ajuste(&TfoQR::qrchildTituloBeforePrint, this);
    qrlTextoCab = qrchildTitulo->addLabel(QStringLiteral("qrlTextoCab"));
    qrlTextoCab->setFont(fontSpec(10, false, true));
    // The label spans the full band width, is right-aligned and wraps. Its height grows with the
    // text, and qrchildTituloBeforePrint reads that height.
    qrlTextoCab->setGeometry(0, 3, qrchildTitulo->width(), lineHeight(fontSpec(10)));
    qrlTextoCab->setAlignToBand(AlignToBand::Right);
    qrlTextoCab->setAlignment(Alignment::Right);
    qrlTextoCab->setWordWrap(true);
    qrlTextoCab->setAutoSize(true);

    qrbandColHeader = r.addBand(BandType::ColumnHeader, QStringLiteral("qrbandColHeader"), 24);
    qrbandColHeader->beforePrint = nada;
    qrchildCol = r.addChildBand(qrbandColHeader, QStringLiteral("qrchildCol"), 12);

    qrbandGrupo1 = r.addBand(BandType::GroupHeader, QStringLiteral("qrbandGrupo1"), 21);
    qrbandGrupo1->setFrame(Frame::all());
    qrbandGrupo1->beforePrint = ajuste(&TfoQR::qrbandGrupo1BeforePrint, this);
    qrlTextoGrupo1 = rotulo(qrbandGrupo1, QStringLiteral("qrlTextoGrupo1"), QString(), 10, 3,
                            fontSpec(10, true, true));
    qrdbGrupo1 = texto(qrbandGrupo1->addExpressionText(QStringLiteral("qrdbGrupo1")), 112, 3,
                       fontSpec(10, true, true));

    qrbandGrupo2 = r.addBand(BandType::GroupHeader, QStringLiteral("qrbandGrupo2"), 21);
    qrbandGrupo2->setFrame(Frame::all());
    // The level-2 group header, its footer and that footer's child start disabled; the level-1
    // bands start enabled.
    qrbandGrupo2->setEnabled(false);
    qrbandGrupo2->beforePrint = ajuste(&TfoQR::qrbandGrupo2BeforePrint, this);
    qrlTextoGrupo2 = rotulo(qrbandGrupo2, QStringLiteral("qrlTextoGrupo2"), QString(), 16, 3,
                            fontSpec(10, true));
    qrdbGrupo2 = texto(qrbandGrupo2->addExpressionText(QStringLiteral("qrdbGrupo2")), 127, 3,
                       fontSpec(10, true));

    qrbandDetalhe = r.addBand(BandType::Detail, QStringLiteral("qrbandDetalhe"), 22);
    qrbandDetalhe->beforePrint = nada;

    qrbandSubTot2 = r.addBand(BandType::GroupFooter, QStringLiteral("qrbandSubTot2"), 44);
    qrbandSubTot2->setEnabled(false);
    qrbandSubTot2->beforePrint = ajuste(&TfoQR::qrbandSubTot2BeforePrint, this);
    qrlTextoSubTot2 = rotulo(qrbandSubTot2, QStringLiteral("qrlTextoSubTot2"),
                             QStringLiteral("Subtotal:"), 8, 3, fontSpec(10, true));
    qrchildGrupo2 = r.addChildBand(qrbandSubTot2, QStringLiteral("qrchildGrupo2"), 8);
    qrchildGrupo2->setEnabled(false);
    qrbandGrupo2->setFooterBand(qrbandSubTot2);

    qrbandSubTot1 = r.addBand(BandType::GroupFooter, QStringLiteral("qrbandSubTot1"), 37);
    qrbandSubTot1->frame().top = true;
    qrbandSubTot1->beforePrint = ajuste(&TfoQR::qrbandSubTot1BeforePrint, this);
    qrlTextoSubTot1 = rotulo(qrbandSubTot1, QStringLiteral("qrlTextoSubTot1"),
                             QStringLiteral("Total:"), 8, 3, fontSpec(10, true));
    qrchildGrupo1 = r.addChildBand(qrbandSubTot1, QStringLiteral("qrchildGrupo1"), 11);
    qrbandGrupo1->setFooterBand(qrbandSubTot1);

    qrbandSumario = r.addBand(BandType::Summary, QStringLiteral("qrbandSumario"), 88);
    qrbandSumario->setFrame(Frame::all());
    qrbandSumario->beforePrint = ajuste(&TfoQR::qrbandSumarioBeforePrint, this);
    qrlTextoSumario = rotulo(qrbandSumario, QStringLiteral("qrlTextoSumario"),
                             QStringLiteral("Total Geral:"), 8, 3, fontSpec(10, true));

    qrbandFooter = r.addBand(BandType::PageFooter, QStringLiteral("qrbandFooter"), kAlturaRodape);
    qrbandFooter->frame().top = true;
    const FontSpec rodape = fontSpec(8, false, true);
    qrlTextoGenerico =
        rotulo(qrbandFooter, QStringLiteral("qrlTextoGenerico"), QString(), 8, 5, rodape);
    qrlUsuario = rotulo(qrbandFooter, QStringLiteral("qrlUsuario"), QString(), 314, 5, rodape);
    // The generic text wraps in the room up to the user's name and grows
    // downward; without a width of its own it would print nothing.
    qrlTextoGenerico->setWidth(qrlUsuario->left() - qrlTextoGenerico->left() - 2 * kFolga);
    // With the user label at 314 and the text at 8, the width is 314 - 8 - 6 = 300.
    qrlTextoGenerico->setWordWrap(true);
    qrsysData =
        sistema(qrbandFooter, QStringLiteral("qrsysData"), SystemDataKind::Date, 464, rodape);
    qrsysHora =
        sistema(qrbandFooter, QStringLiteral("qrsysHora"), SystemDataKind::Time, 568, rodape);
    qrsysPagina =
        sistema(qrbandFooter, QStringLiteral("qrsysPagina"), SystemDataKind::PageNumber, 0, rodape);
    // Left 0 is only a starting value: aligned to the band's right edge, the page number prints at
    // the right end.
    qrsysPagina->setAlignToBand(AlignToBand::Right);
    qrsysPagina->setAlignment(Alignment::Right);
    qrbandFooter->beforePrint = ajuste(&TfoQR::qrbandFooterBeforePrint, this);
}

void TfoQR::FormCreate() {
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    // Without a logged company the logo has no size, and the company name and title start at 22.
    const int largura = EmpresaLogada ? EmpresaLogada->LarguraLogo : 0;
    const int altura = EmpresaLogada ? EmpresaLogada->AlturaLogo : 0;
    qrimageLogo->setWidth(largura);
    qrimageLogo->setHeight(altura);
    // Only a logo 50 or taller makes the header grow: a height of 60 gives 67, while a shorter
    // logo keeps the designed 56.
    if (altura >= 50)
        qrbandPageHeader->setHeight(altura + 7);
    // The company name and title start 22 points past the logo's width, so a 49-wide logo puts
    // them at 71.
    qrlRazaoSocial->setLeft(largura + 22);
    qrlTitulo->setLeft(largura + 22);
}

QWidget* TfoQR::QuickRep1Preview(Report& report) {
    const QString pasta =
        ConfigSistema ? kovrel::host::readHostText(ConfigSistema->PastaEmail) : QString();
    // Frees any mail object left from an earlier preview before creating the one this preview
    // sends with.
    LiberaMailFenk(MailRelatorioDesigner);
    MailRelatorioDesigner =
        CriaMailFenk(pasta, QString(), QStringLiteral("Relat"), QString(), QString());
    QRStandardPreview = TQRStandardPreview::CreateForPrinter(this, report);
    QRStandardPreview->FMail = MailRelatorioDesigner;
    QRStandardPreview->FEmpresa = EmpresaLogada;
    QRStandardPreview->FUsuario = UsuarioLogado;
    QRStandardPreview->ShowWithPageCount();
    return QRStandardPreview;
}

void TfoQR::QuickRep1AfterPreview() {
    // The mail object lives only while a preview is open.
    LiberaMailFenk(MailRelatorioDesigner);
    MailRelatorioDesigner = nullptr;
}

void TfoQR::QuickRep1BeforePrint() {
    // Every grand-total label from index 1 up to the last is reset to "0"; index 0 is left as it
    // is.
    for (int i = 1; i <= LabelsTotalGeral.Ultima(); ++i)
        if (LabelsTotalGeral[i])
            LabelsTotalGeral[i]->setText(QStringLiteral("0"));
    // The function row counts only while a designer is open; without one the flag keeps its value.
    if (LinhaFuncaoSumario && LinhaFuncaoSumario() == 4)
        ZeradoTotalGeral = true;
}

void TfoQR::qrchildTituloBeforePrint() {
    // The label sits at top 3, so adding 6 leaves 3 points below it as well as above.
    qrchildTitulo->setHeight(qrlTextoCab->height() + 6);
}

// The aggregate bands hold their labels, on lines of their own where
// they would run into the band's text or into each other.
void TfoQR::AjustaAlturasAosTextos() {
    // For example, texts from 3 to 40 give ceil(40 + 3) = 43, above a designed 22. With no text
    // counted the top stays at the designed height, so the band is never smaller than designed.
    for (const auto& [faixa, projetada] : alturasProjetadas_) {
        double fundo = 0, topo = projetada;
        // Only enabled, visible text controls count, so images and hidden items do not stretch the
        // band.
        for (const auto& c : faixa->controls())
            if (dynamic_cast<const TextControl*>(c.get()) && c->enabled() && c->visible()) {
                fundo = std::max(fundo, c->top() + c->height());
                topo = std::min(topo, c->top());
            }
        // As much room below the texts as above them.
        faixa->setHeight(std::max(projetada, std::ceil(fundo + std::max(topo, 0.0))));
    }
}

// The footer's items keep their places; one that would print into an item
// placed before it (a long user name or prefix) goes below that item, and
// the footer grows to hold it.
void TfoQR::qrbandFooterBeforePrint() {
    std::vector<QRectF> postos;
    double fundo = 0;
    for (TextControl* c : std::initializer_list<TextControl*>{qrlTextoGenerico, qrlUsuario,
                                                              qrsysData, qrsysHora, qrsysPagina}) {
        // Each item goes back to its designed top before placing, hidden ones included, so a push
        // down from an earlier print does not carry over.
        c->setTop(kTopoRodape);
        if (!c->enabled() || !c->visible())
            continue;
        // The rectangle is measured with the widest text the item may print, not its current text,
        // so a later page with a wider value still fits.
        QRectF r = c->layout().placed(AmostraRodape(*c), qrbandFooter->width());
        // Moving down can bring the item into another placed one, so the check repeats until a
        // full pass finds no collision; items placed earlier keep their places.
        for (bool desce = true; desce;) {
            desce = false;
            for (const QRectF& o : postos)
                if (r.left() < o.right() + kFolga && o.left() < r.right() + kFolga &&
                    r.top() < o.bottom() && o.top() < r.bottom()) {
                    r.moveTop(o.bottom() + 1);
                    desce = true;
                }
        }
        c->setTop(r.top());
        postos.push_back(r);
        fundo = std::max(fundo, r.bottom());
    }
    // The footer keeps at least its designed 40 and leaves 5 below the lowest item: a bottom at
    // 41.2 gives ceil(46.2) = 47.
    qrbandFooter->setHeight(std::max(kAlturaRodape, std::ceil(fundo + kTopoRodape)));
}

double TfoQR::margemEsquerda() const {
    // The printable area's left offset is the room between the band's origin and the paper's edge,
    // which aggregate labels may use.
    return QuickRep1.page().printableRect().left();
}

void TfoQR::qrbandSubTot1BeforePrint() {
    const double fundo =
        AgregadosSemSobreposicao(*qrlTextoSubTot1, LabelsSubTotal, margemEsquerda());
    // The band is at least the text's height plus 4 and reaches one point past the lowest value
    // label.
    qrbandSubTot1->setHeight(std::max(qrlTextoSubTot1->height() + 4, fundo + 1));
}

void TfoQR::qrbandSubTot2BeforePrint() {
    const double fundo =
        AgregadosSemSobreposicao(*qrlTextoSubTot2, LabelsSubSubTotal, margemEsquerda());
    qrbandSubTot2->setHeight(std::max(qrlTextoSubTot2->height() + 4, fundo + 1));
}

void TfoQR::qrbandSumarioBeforePrint() {
    const double fundo =
        AgregadosSemSobreposicao(*qrlTextoSumario, LabelsTotalGeral, margemEsquerda());
    // When a grand-total label exists at index 1, the band first takes that label's height plus 8,
    // which can be less than the designed 88. It then grows to 5 past the lowest value.
    if (LabelsTotalGeral[1])
        qrbandSumario->setHeight(LabelsTotalGeral[1]->height() + 8);
    qrbandSumario->setHeight(std::max(qrbandSumario->height(), fundo + 5));
}

void TfoQR::qrbandGrupo1BeforePrint() {
    // The group text sits at top 3, so adding 6 keeps equal room above and below; the level-2
    // header does the same.
    qrbandGrupo1->setHeight(qrlTextoGrupo1->height() + 6);
}

void TfoQR::qrbandGrupo2BeforePrint() {
    qrbandGrupo2->setHeight(qrlTextoGrupo2->height() + 6);
}
