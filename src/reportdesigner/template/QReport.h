#pragma once

#include "db/query.h"
#include "report/render/exportformat.h"
#include "report/report.h"
#include "reportdesigner/template/controlescoluna.h"
#include "ui/form.h"

#include <utility>
#include <vector>

struct TMailFenk;

// The one layout every ad-hoc report of the designer prints with: a fixed
// set of bands and controls that the builders fill at run time. Never
// shown; only its report is previewed or printed.
class TfoQR : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "QReport")
public:
    explicit TfoQR(QWidget* parent = nullptr);
    ~TfoQR() override;

    kovrel::db::Query qConsulta;
    kovrel::report::Report QuickRep1;
    // What the preview's save dialog offers for this report.
    std::vector<kovrel::report::ExportFormat> Filtros;

    kovrel::report::Band* qrbandPageHeader = nullptr;
    kovrel::report::Band* qrchildTitulo = nullptr;
    kovrel::report::Band* qrbandColHeader = nullptr;
    kovrel::report::Band* qrchildCol = nullptr;
    kovrel::report::Band* qrbandGrupo1 = nullptr;
    kovrel::report::Band* qrbandGrupo2 = nullptr;
    kovrel::report::Band* qrbandDetalhe = nullptr;
    kovrel::report::Band* qrbandSubTot2 = nullptr;
    kovrel::report::Band* qrchildGrupo2 = nullptr;
    kovrel::report::Band* qrbandSubTot1 = nullptr;
    kovrel::report::Band* qrchildGrupo1 = nullptr;
    kovrel::report::Band* qrbandSumario = nullptr;
    kovrel::report::Band* qrbandFooter = nullptr;

    kovrel::report::Image* qrimageLogo = nullptr;
    kovrel::report::Label* qrlRazaoSocial = nullptr;
    kovrel::report::Label* qrlTitulo = nullptr;
    kovrel::report::Label* qrlTextoCab = nullptr;
    kovrel::report::Label* qrlTextoGrupo1 = nullptr;
    kovrel::report::ExpressionText* qrdbGrupo1 = nullptr;
    kovrel::report::Label* qrlTextoGrupo2 = nullptr;
    kovrel::report::ExpressionText* qrdbGrupo2 = nullptr;
    kovrel::report::Label* qrlTextoSubTot2 = nullptr;
    kovrel::report::Label* qrlTextoSubTot1 = nullptr;
    kovrel::report::Label* qrlTextoSumario = nullptr;
    kovrel::report::Label* qrlTextoGenerico = nullptr;
    kovrel::report::Label* qrlUsuario = nullptr;
    kovrel::report::SystemData* qrsysData = nullptr;
    kovrel::report::SystemData* qrsysHora = nullptr;
    kovrel::report::SystemData* qrsysPagina = nullptr;

    // Handlers.
    void FormCreate();
    QWidget* QuickRep1Preview(kovrel::report::Report& report);
    void QuickRep1AfterPreview();
    void QuickRep1BeforePrint();
    void qrchildTituloBeforePrint();
    void qrbandSubTot1BeforePrint();
    void qrbandSubTot2BeforePrint();
    void qrbandSumarioBeforePrint();
    void qrbandGrupo1BeforePrint();
    void qrbandGrupo2BeforePrint();
    void qrbandFooterBeforePrint();

    // The bands a build fills with texts of the designer's fonts (page
    // header, column header, both group headers, detail) take their
    // designed height, or more where a text reaches past it.
    void AjustaAlturasAosTextos();

private:
    void criaBandas();
    // The page's left margin, in report pixels.
    double margemEsquerda() const;
    std::vector<std::pair<kovrel::report::Band*, double>> alturasProjetadas_;
};

extern TfoQR* foQR;

// The mail object of the last preview; freed when that preview closes.
extern TMailFenk* MailRelatorioDesigner;

// Set before a run whose grand-total function counts records.
extern bool ZeradoTotalGeral;
