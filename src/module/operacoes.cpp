#include "module/operacoes.h"

#include "costcentres/register/uCadastroCentroCustos.h"
#include "datamodules/modulos.h"
#include "host/moduleoperations.h"
#include "purchasing/consultation/uConsultaPrecos.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/order/uCampoLong.h"
#include "purchasing/requirements/uProgCompras.h"
#include "query/wizard/assistenteconsulta.h"
#include "services/uFENK.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/transfer/uTransferenciaLocaisArmazenamento.h"
#include "text/exception.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/unitregistry.h"

#include <QPointer>

using kovrel::host::ErpWideState;
using kovrel::host::ModuleOperations;

namespace {

// The main form made by the last set-up; the main program may have
// deleted it through its parent.
QPointer<TfFENK> formPrincipal;
// The long-column helper keeps no state: one for the process.
TCampoLong campoLong;

void LiberaEstadoERP() {
    // The requirements list reads the data modules: it goes first.
    delete fProgCompras;
    fFENK = nullptr;
    delete formPrincipal.data();
    LiberaConciliacao();
    LiberaModulosDados();
    EmpresaLogada = nullptr;
    UsuarioLogado = nullptr;
    ConfigSistema = nullptr;
    CampoLong = nullptr;
    FiltroAtivo = false;
}

// The state the forms of the query assistant and the later screens read;
// a second set-up replaces the first.
QWidget* InstalaEstadoERP(const ErpWideState& estado) {
    if (!estado.connection || !estado.empresa || !estado.usuario || !estado.config)
        throw kovrel::EInvalidOperation(
            QStringLiteral("the ERP-wide state needs a connection, a company, a user and a "
                           "configuration"));
    LiberaEstadoERP();
    // The screens speak the program's locale (pt-BR, Qt's texts included).
    kovrel::ui::Application::instance().ensureQApplication();
    EmpresaLogada = estado.empresa;
    UsuarioLogado = estado.usuario;
    ConfigSistema = estado.config;
    FiltroAtivo = estado.filtroAtivo;
    CampoLong = &campoLong;
    try {
        CriaModulosDados(estado.connection);
        formPrincipal = new TfFENK;
    } catch (...) {
        LiberaEstadoERP();
        throw;
    }
    fFENK = formPrincipal.data();
    return fFENK;
}

// "Assistente de Consultas" menus hand the grid of their list.
void AbreAssistenteConsulta(QWidget* origem) {
    auto* grade = qobject_cast<kovrel::ui::TDBGrid3D*>(origem);
    if (!grade)
        throw kovrel::EInvalidOperation(
            QStringLiteral("the query assistant is opened with the grid of a list"));
    AssistenteConsulta(grade, nullptr, {}, {}, {}, {});
}

void Registra() {
    ModuleOperations& operacoes = ModuleOperations::instance();
    operacoes.registerState(InstalaEstadoERP, LiberaEstadoERP);
    operacoes.registerScreen(QStringLiteral("AssistenteConsulta"), AbreAssistenteConsulta);
    operacoes.registerScreen(QStringLiteral("ConciliacaoEstoque"),
                             [](QWidget*) { AbreConciliacaoItemAtual(); });
    operacoes.registerScreen(QStringLiteral("CadastroCentroCustos"),
                             [](QWidget*) { AbreCadastroCentroCustos(); });
    operacoes.registerScreen(QStringLiteral("TransferenciaLocaisArmazenamento"),
                             [](QWidget*) { TransferenciaLocaisArmazenamento().showModal(); });
    operacoes.registerScreen(QStringLiteral("ConsultaPrecos"),
                             [](QWidget*) { AbreConsultaPrecos(); });
    operacoes.registerScreen(QStringLiteral("OrdemCompra"), [](QWidget*) { AbreOrdemCompra(); });
}

void Remove() {
    // A main program that forgot to release the state must not leave the
    // data modules pointing into this module's unloaded code.
    LiberaEstadoERP();
    ModuleOperations::instance().clear();
}

} // namespace

void RegistraOperacoesModulo(kovrel::ui::UnitRegistry& unidades) {
    unidades.add(QStringLiteral("OperacoesModulo"), Registra, Remove);
}
