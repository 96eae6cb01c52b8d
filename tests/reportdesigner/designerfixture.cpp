/*
 * Sets up and tears down the report designer for these tests. The constructor sends the error log
 * to a temporary folder, registers and starts the designer unit, and then clears the designer's
 * globals; the destructor frees the assistant's forms and stops the unit, in reverse order.
 * `consultaNotas` fills the query definition, `gradeDaConsulta` opens that query in the data
 * module under a fresh grid, and `designerAvulso` gives the grid to the designer and shows it.
 * `abreDesigner` instead runs the result window with queued modal answers. `FontesRoteirizadas`
 * answers font and colour dialogs from lists that the test fills.
 */
#include "designerfixture.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "query/model/execucao.h"
#include "query/model/gerasql.h"
#include "query/result/UnitResultConsulta.h"
#include "query/wizard/assistenteconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "reportdesigner/designer/registro.h"
#include "reportdesigner/model/globaisrelatorio.h"
#include "services/uLogErro.h"
#include "ui/application.h"
#include "ui/dbgrid.h"

#include <QPushButton>

// Every offered choice is recorded, including the ones that end in a cancel, so a test can check
// what each dialog was loaded with. Answers are taken from the front of the list.
bool FontesRoteirizadas::font(kovrel::ui::FontChoice& choice) {
    oferecidas << choice;
    if (fontes.isEmpty())
        return false;
    choice = fontes.takeFirst();
    return true;
}

// The full-open flag is ignored, and an empty list cancels just as it does for fonts.
bool FontesRoteirizadas::color(QColor& color, bool) {
    if (cores.isEmpty())
        return false;
    color = cores.takeFirst();
    return true;
}

namespace {
// The designer's unit globals as a fresh program has them: a test starts
// from no earlier build, whatever ran before it.
void esqueceRelatorioAnterior() {
    for (QStringList* lista :
         {&CamposRelatorio, &TitulosRelatorio, &ColunasMarcadas, &LargurasColunas, &CamposSubTotal,
          &MarcaSubTotal, &CamposConfigNum, &MarcaConfigNum, &CamposTotal, &MarcaTotal,
          &CamposSubSubTotal, &MarcaSubSubTotal, &ConfigRelatorioPronto,
          &ParametrosRelatorioPronto})
        lista->clear();
    // Nulling these pointers keeps a test from reaching a grid or dataset left over from an
    // earlier test.
    GradeRelatorio = nullptr;
    DataSetRelatorioPronto = nullptr;
    IndiceGrupo1 = IndiceGrupo2 = GrupoRetirado1 = GrupoRetirado2 = 0;
    ParcialGrupo1 = ParcialGrupo2 = false;
    CarregandoRelatorio = AgrupamentoIndisponivel = MontagemCancelada = false;
    ArquivoLogo.clear();
}
} // namespace

// The log folder is set before startUp so anything logged during start lands in it. The globals
// are cleared last, so they end up empty whatever startUp left in them.
DesignerFixture::DesignerFixture() {
    DefinePastaLogErro(pastaLog.path());
    RegistraUnitRelat(unidades);
    unidades.startUp();
    esqueceRelatorioAnterior();
}

// Forms are looked up by name, and a name with no live form is skipped. The unit is then shut down
// before the log folder is reset.
DesignerFixture::~DesignerFixture() {
    // What AssistenteConsulta frees at its end.
    auto& forms = kovrel::ui::Application::instance().forms();
    for (const QString& nome : FormsDoAssistente)
        if (QWidget* form = forms.find(nome))
            delete form;
    unidades.shutDown();
    DefinePastaLogErro({});
}

void DesignerFixture::consultaNotas() {
    def.lbUtilizadosCampos = {"NOTA.CODCLIENTE", "NOTA.DATA", "NOTA.VALOR"};
    def.lbTituloCampo = {"Cliente", "Data", "Valor"};
    def.lbClassificados = {"NOTA.CODCLIENTE"};
    TReg ordem;
    ordem.Tabela = QStringLiteral("NOTA");
    ordem.Campo = QStringLiteral("CODCLIENTE");
    ListaClassificado = {ordem};
}

// The modal answers run in the order they are queued. The first goes to the result window, which
// clicks BitBtn5 once per visit and then cancels; each click opens the designer, which is answered
// by the next visit. With two visits, for example, BitBtn5 is clicked twice and two designer
// answers wait in the queue.
void DesignerFixture::abreDesigner(const QList<std::function<void(TfoCfgRelat&)>>& visitas) {
    CriaFormsRelatorio();
    const int n = int(visitas.size());
    dialogos.answerModal([n](QDialog& f) {
        auto& resultado = dynamic_cast<TfoResultConsulta&>(f);
        for (int i = 0; i < n; ++i)
            resultado.BitBtn5->click();
        return kovrel::ui::mrCancel;
    });
    for (const auto& visita : visitas)
        dialogos.answerModal([visita](QDialog& f) {
            visita(dynamic_cast<TfoCfgRelat&>(f));
            return kovrel::ui::mrNone;
        });
    VisualizaConsulta(GeraSql(def), def.lbTituloCampo);
}

// The query is closed before AbreConsulta so that a query left open earlier is run again with this
// SQL. Titles are set by column position, and value(i) gives an empty title past the third column.
void DesignerFixture::gradeDaConsulta() {
    consultaNotas();
    CriaFormsRelatorio();
    kovrel::db::Query& q = *dmDados->qConsulta;
    q.close();
    AbreConsulta(q, GeraSql(def));
    grade = std::make_unique<kovrel::ui::TDBGrid3D>();
    grade->setDataset(&q);
    grade->addFieldColumns();
    for (int i = 0; i < grade->columnCount(); ++i)
        grade->setColumnTitle(i, def.lbTituloCampo.value(i));
}

// The designer's global grid is set before FormShow so that the designer builds its lists from
// this grid.
TfoCfgRelat& DesignerFixture::designerAvulso() {
    gradeDaConsulta();
    GradeRelatorio = grade.get();
    foCfgRelat->FormShow();
    return *foCfgRelat;
}
