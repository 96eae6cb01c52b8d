// The fixed-style report: a caller's grid and query laid out in one style,
// with no designer shown, and its two print-time handlers.
#include "reportdesigner/designer/Relat.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/value.h"
#include "host/hosttext.h"
#include "query/wizard/assistenteconsulta.h"
#include "report/colors.h"
#include "report/metrics.h"
#include "reportdesigner/builder/agregados.h"
#include "reportdesigner/model/aparencia.h"
#include "reportdesigner/model/colunasgrade.h"
#include "reportdesigner/template/QReport.h"
#include "services/uFENK.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/dbgrid.h"
#include "ui_Relat.h"

#include <QFileInfo>
#include <algorithm>

using namespace kovrel::report;

namespace {

// Builds a frame whose top, bottom, left and right sides are drawn only where the matching flag is
// true.
Frame Bordas(bool Sup, bool Inf, bool Esq, bool Dir) {
    Frame f;
    f.top = Sup;
    f.bottom = Inf;
    f.left = Esq;
    f.right = Dir;
    return f;
}

// A caller's entry "1" marks a float column as money; a missing entry
// counts as "0".
bool ColunaFormatada(int Coluna) {
    return ColunasFormatadas.value(Coluna) == QLatin1String("1");
}

// A null field counts as not real, so callers can pass a `findField` result without checking it
// first.
bool CampoReal(const kovrel::db::Field* Campo) {
    return Campo && Campo->dataType() == kovrel::db::FieldType::Float;
}

// Lays out the fixed-style report on the template in one pass. The grid and settings list are read
// from the shared globals when the builder is constructed.
class MontadorPronto {
public:
    explicit MontadorPronto(TfoCfgRelat& Designer, TfoQR& Modelo)
        : d_(Designer), qr_(Modelo), grade_(GradeRelatorio), config_(ConfigRelatorioPronto) {}

    // `Colunas` must run before `Soma`, because `Soma` places each sum label under a data text
    // that `Colunas` registered. The second group level and the summary band are switched off, and
    // heights are fitted only after every text has been set.
    void Monta() {
        Pagina();
        Rodape();
        Cabecalho();
        TitulosEDetalhe();
        Colunas();
        Grupo();
        Soma();
        qr_.qrbandGrupo2->setEnabled(false);
        qr_.qrbandSubTot2->setEnabled(false);
        qr_.qrchildGrupo2->setEnabled(false);
        qr_.qrbandSumario->setEnabled(false);
        qr_.AjustaAlturasAosTextos();
    }

private:
    void Pagina() {
        PageSettings& p = qr_.QuickRep1.page();
        p.topMargin = 10;
        p.bottomMargin = 10;
        p.leftMargin = 15;
        p.rightMargin = 10;
        p.paperSize = PaperSize::A4;
        p.orientation =
            config_.value(2) == QLatin1String("0") ? Orientation::Portrait : Orientation::Landscape;
        p.frame = Frame();
    }

    void Rodape() {
        qr_.qrbandFooter->setEnabled(true);
        qr_.qrbandFooter->setFrame(Bordas(true, false, false, false));
        const FontSpec fonte = Arial(8, false, true);
        qr_.qrlTextoGenerico->setEnabled(true);
        qr_.qrlTextoGenerico->setFont(fonte);
        qr_.qrlTextoGenerico->setText(TextoGenericoPadrao);
        qr_.qrlUsuario->setEnabled(true);
        qr_.qrlUsuario->setFont(fonte);
        // With no logged user, the label shows the prefix alone.
        const QString usuario =
            UsuarioLogado ? kovrel::host::readHostText(UsuarioLogado->UserName) : QString();
        qr_.qrlUsuario->setText(QStringLiteral("Usuário: ") + usuario);
        // The date, time and page controls get the same footer font and a fixed prefix each.
        const std::pair<SystemData*, const char*> sistema[] = {
            {qr_.qrsysData, "Data: "}, {qr_.qrsysHora, "Hora: "}, {qr_.qrsysPagina, "Página: "}};
        for (const auto& [controle, prefixo] : sistema) {
            controle->setEnabled(true);
            controle->setFont(fonte);
            controle->setText(QString::fromUtf8(prefixo));
        }
    }

    void Cabecalho() {
        qr_.qrbandPageHeader->setEnabled(true);
        qr_.qrchildTitulo->setEnabled(true);
        qr_.qrbandPageHeader->setFrame(Bordas(true, true, false, false));
        qr_.qrlRazaoSocial->setFont(Arial(10, true));
        qr_.qrlRazaoSocial->setText(
            EmpresaLogada ? kovrel::host::readHostText(EmpresaLogada->RazaoSocial) : QString());
        qr_.qrlTitulo->setFont(Arial(16, true, true, colorFromInt(colors::clNavy)));
        qr_.qrlTitulo->setText(config_.value(0));
        qr_.qrlTextoCab->setColor(Qt::white);
        qr_.qrlTextoCab->setFont(Arial(10, false, true));
        qr_.qrlTextoCab->setText(config_.value(1));
        Logomarca();
    }

    // The company's logo file: shown when it exists, hidden when it does
    // not; no file named leaves the logo as it is.
    void Logomarca() {
        // Without the data module or its logo query, the logo keeps whatever state the template
        // gave it.
        if (!dmDados || !dmDados->qLogoEmpresa)
            return;
        kovrel::db::Query& q = *dmDados->qLogoEmpresa;
        q.close();
        q.paramByName(QStringLiteral("xCodEmpresa"))
            .setAsInteger(EmpresaLogada ? EmpresaLogada->CodEmpresa : 0);
        q.open();
        // This guard is held for the rest of the method, whichever return is taken.
        kovrel::db::ClosesOnExit fecha(q);
        const QString arquivo = q.fieldByName(QStringLiteral("LOGOMARCA"))->asString();
        if (arquivo.isEmpty())
            return;
        const bool existe = QFileInfo::exists(arquivo);
        qr_.qrimageLogo->setEnabled(existe);
        if (existe) {
            qr_.qrimageLogo->loadFromFile(arquivo);
            qr_.qrimageLogo->setVisible(true);
        }
    }

    void TitulosEDetalhe() {
        qr_.qrbandColHeader->setEnabled(true);
        qr_.qrbandColHeader->setFrame(Bordas(false, true, false, false));
        qr_.qrbandDetalhe->setFrame(Frame());
        TfoCfgRelat* designer = &d_;
        // Every printed detail row adds to the running sums. The designer pointer is captured, so
        // the designer must outlive printing.
        qr_.qrbandDetalhe->afterPrint = [designer](Band&, bool) { designer->SomaSubTotalPronto(); };
    }

    // Every grid column, as wide as the larger of its grid width and its
    // title. A column the grid works out for itself (one the report's
    // query does not return) has nothing to print from and is left out.
    void Colunas() {
        // With no grid, no column is built and the bands stay empty.
        const int colunas = grade_ ? grade_->columnCount() : 0;
        // Columns start 6 units in and are spaced 5 apart. Two columns 40 wide sit at 6 and 51.
        double esquerda = 6;
        for (int q = 0; q < colunas; ++q) {
            const QString campo = NomeDaColuna(grade_, q);
            if (!qr_.qConsulta.findField(campo))
                continue;
            Label* titulo =
                qr_.qrbandColHeader->addLabel(QStringLiteral("LabelsTituloColuna%1").arg(q + 1));
            // Titles and data texts are keyed by grid column plus one. Skipped columns therefore
            // leave gaps that later lookups see as null.
            LabelsTituloColuna.Define(q + 1, titulo);
            titulo->setFont(Arial(10, true));
            // The zero width is replaced by the text's own width once auto-size applies; that
            // width is read back below to size the column.
            titulo->setGeometry(esquerda, 2, 0, lineHeight(titulo->font()));
            titulo->setAlignment(Alignment::Left);
            titulo->setAutoSize(true);
            titulo->setText(grade_->columnTitle(q));

            DataText* dado =
                qr_.qrbandDetalhe->addDataText(QStringLiteral("TextosDados%1").arg(q + 1));
            TextosDados.Define(q + 1, dado);
            dado->setEnabled(true);
            dado->setDataset(&qr_.qConsulta);
            dado->setDataField(campo);
            dado->setFont(Arial(8));
            dado->setAlignment(Alignment::Left);
            dado->setAutoSize(false);
            dado->setGeometry(esquerda, 2, 0, lineHeight(dado->font()));

            if (ColunaNumericaDaGrade(grade_, q)) {
                dado->setAlignment(Alignment::Right);
                titulo->setAlignment(Alignment::Right);
                // The money format needs all three conditions: a numeric grid column, a caller
                // mark of "1", and a float field.
                if (ColunaFormatada(q) && CampoReal(qr_.qConsulta.findField(campo)))
                    qr_.qConsulta.setDisplayFormat(campo, QStringLiteral("#,##0.00"));
            }

            const double w = grade_->column(q).width;
            const double t = titulo->width();
            // A grid width of 60 under a title 75 wide gives 75 to both, and the next column
            // starts 80 further right.
            const double largura = std::max(w, t);
            dado->setWidth(largura);
            titulo->setWidth(largura);
            esquerda += largura + 5;
        }
    }

    // The group band breaks on the whole value of the caller's group
    // column, whatever its type.
    void Grupo() {
        // The handler is cleared before the early return, so a handler installed by an earlier
        // build does not linger on a disabled band.
        const bool usa = !CampoAgrupamento.isEmpty();
        Band* faixa = qr_.qrbandGrupo1;
        faixa->setEnabled(usa);
        faixa->beforePrint = {};
        if (!usa)
            return;
        // Totals are reset at each group break, so sums cover one group at a time.
        faixa->beforePrint = [](Band&, bool&) { ZeraSubTotal(); };
        const Ui::TfoCfgRelat& u = *d_.ui;
        const QColor fundo = CorControle(u.edFundoCabGrupo1);
        faixa->setColor(fundo);
        faixa->setFrame(Frame::all());
        // The band and its value text use the same expression, so the header shows exactly the
        // value the band breaks on.
        const QString expressao = QStringLiteral("qConsulta.") + CampoAgrupamento;
        faixa->setExpression(expressao);
        qr_.qrdbGrupo1->setExpression(expressao);
        Aparencia(qr_.qrlTextoGrupo1, fundo, u.laAuxTitCabGrupo1);
        qr_.qrlTextoGrupo1->setText(u.edTextoCabGrupo1->text());
        Aparencia(qr_.qrdbGrupo1, fundo, u.laAuxTitCabGrupo1);
        // The group value is placed 5 units right of the caption's end.
        qr_.qrdbGrupo1->setLeft(qr_.qrlTextoGrupo1->left() + qr_.qrlTextoGrupo1->width() + 5);
    }

    // One sum label per settings line from the fourth on, under the data
    // text of the column it names.
    void Soma() {
        const bool usa = config_.size() >= 4;
        qr_.qrbandSubTot1->setEnabled(usa);
        qr_.qrchildGrupo1->setEnabled(usa);
        TfoCfgRelat* designer = &d_;
        // The report-level reset is installed even when no sums are shown.
        qr_.QuickRep1.beforePrint = [designer](Report&) { designer->ZeraSubTotalPronto(); };
        if (!usa)
            return;
        qr_.qrbandSubTot1->setFrame(Bordas(true, false, false, false));
        qr_.qrlTextoSubTot1->setFont(Arial(10, true, true));
        qr_.qrlTextoSubTot1->setText(QStringLiteral("Total: "));
        int coluna = 0;
        for (int i = 3; i < config_.size(); ++i) {
            // A line that names no grid column keeps the column before.
            if (const int c = UltimaColunaDaGrade(grade_, config_[i]); c >= 0)
                coluna = c;
            const DataText* dado = TextosDados[coluna + 1];
            // This allows one label per column, and only for columns that were actually built.
            if (!dado || LabelsSubTotal[coluna + 1])
                continue;
            Label* rotulo =
                qr_.qrbandSubTot1->addLabel(QStringLiteral("LabelsSubTotal%1").arg(coluna + 1));
            rotulo->setFont(Arial(8, true));
            rotulo->setAlignment(Alignment::Right);
            // The label takes the data text's left edge and width, so the sum lines up under its
            // column.
            rotulo->setGeometry(dado->left(), 3, dado->width(), lineHeight(rotulo->font()));
            rotulo->setAutoSize(true);
            LabelsSubTotal.Define(coluna + 1, rotulo);
        }
    }

    TfoCfgRelat& d_;
    TfoQR& qr_;
    kovrel::ui::TDBGrid3D* grade_;
    const QStringList& config_;
};

} // namespace

// Without the template there is nothing to build on, so the caller gets an exception rather than a
// silent no-op.
void TfoCfgRelat::MontaRelatorioPronto() {
    if (!foQR)
        throw kovrel::EInvalidOperation(QStringLiteral("O relatório modelo não foi criado."));
    MontadorPronto(*this, *foQR).Monta();
}

// Runs after every detail row. It refreshes each sum label from the current row of the query.
void TfoCfgRelat::SomaSubTotalPronto() {
    if (!foQR)
        return;
    TfoQR& qr = *foQR;
    // The band is kept 4 units taller than its caption.
    qr.qrbandSubTot1->setHeight(qr.qrlTextoSubTot1->height() + 4);
    TAcumuladores& soma = AcumuladoresSubTotal;
    // Keys are walked from 1, matching the one-based keys given to `LabelsSubTotal.Define`; gaps
    // are skipped.
    for (int p = 1; p <= LabelsSubTotal.Ultima(); ++p) {
        Label* rotulo = LabelsSubTotal[p];
        if (!rotulo)
            continue;
        // Ensures slot `p` exists before it is read or written.
        soma.Garante(p);
        try {
            const kovrel::db::Field* campo =
                qr.qConsulta.fieldByName(NomeDaColuna(GradeRelatorio, p - 1));
            const QVariant v = campo->value();
            // A null value adds nothing, but the label is still refreshed with the current total.
            // A non-numeric, non-null value resets the slot to its default.
            if (!kovrel::db::isNullValue(v)) {
                if (kovrel::db::isNumericType(campo->dataType()))
                    soma.Soma(p, kovrel::db::valueAsFloat(v));
                else
                    soma.Somas[size_t(p)] = {};
            }
            // The one-argument call reads the running total rather than adding to it.
            const double valor = soma.Soma(p);
            // An integer column shows its sum in general format too.
            if (CampoReal(campo) && ColunaFormatada(p - 1))
                rotulo->setText(kovrel::text::format(QStringLiteral("%m"), {valor}));
            else if (kovrel::db::isNumericType(campo->dataType()))
                rotulo->setText(kovrel::text::floatToStr(valor));
        } catch (const kovrel::EConvertError&) {
            // The label keeps its text; the run goes on.
        }
    }
}

void TfoCfgRelat::ZeraSubTotalPronto() {
    // Called before each report run, so totals never carry over from an earlier print or preview.
    ZeraSubTotal();
}
