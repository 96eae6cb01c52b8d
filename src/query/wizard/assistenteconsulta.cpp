#include "query/wizard/assistenteconsulta.h"

#include "query/file/arquivoconsulta.h"
#include "query/wizard/UnitConsulta.h"
#include "query/wizard/etapasassistente.h"
#include "services/QRStandardPreview.h"
#include "ui/application.h"

#include <QScopedValueRollback>

const QStringList FormsDoAssistente = {
    QStringLiteral("foRel"),          QStringLiteral("foResultConsulta"),
    QStringLiteral("foCfgRelat"),     QStringLiteral("foAvGrupo"),
    QStringLiteral("fCampoSubTotal"), QStringLiteral("fCampoSubSubTotal"),
    QStringLiteral("fCampoTotal"),    QStringLiteral("fConfigCampoNumerico")};

namespace {

// The end of a call, however it ends: every form of the assistant still
// registered goes.
class LiberaForms {
public:
    ~LiberaForms() {
        kovrel::ui::FormRegistry& forms = kovrel::ui::Application::instance().forms();
        for (const QString& nome : FormsDoAssistente)
            if (QWidget* form = forms.find(nome))
                delete form;
    }
};

} // namespace

void AssistenteConsulta(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                        const QStringList& Configuracao, const QStringList& Parametros,
                        const QStringList& Colunas, const QString& Agrupamento) {
    // A print's preview stays open beside the screen that asked for it, so
    // that screen can ask again while the first call still runs. A second
    // call would free the forms the first one uses: its preview comes
    // forward instead.
    static bool emCurso = false;
    if (emCurso) {
        if (QRStandardPreview && QRStandardPreview->isVisible()) {
            QRStandardPreview->raise();
            QRStandardPreview->activateWindow();
        }
        return;
    }
    const QScopedValueRollback<bool> chamada(emCurso, true);
    CodigoAcesso = 0;
    ListaRelatorio.clear();
    ListaRelatorioAvancado.clear();
    GradeConsulta = Grade;
    DataSetConsulta = DataSet;
    ConfiguracaoConsulta = Configuracao;
    ParametrosConsulta = Parametros;
    ColunasFormatadas = Colunas;
    CampoAgrupamento = Agrupamento;

    LiberaForms libera;
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // The result window is made by its own unit when it is needed.
    auto* wizard = qobject_cast<TfoRel*>(aplicacao.forms().find(QStringLiteral("foRel")));
    if (!wizard && !aplicacao.forms().find(QStringLiteral("foRel")))
        wizard = aplicacao.createForm<TfoRel>();
    CriaFormsRelatorio();
    if (DataSet)
        MostraAssistenteRelatorio(Grade, DataSet, Configuracao, Parametros);
    else if (wizard)
        wizard->showModal();
}
