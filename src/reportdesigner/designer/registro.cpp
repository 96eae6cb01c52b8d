/*
 * Wires the report designer into the query assistant through a unit registry. On load it installs
 * the form-creating function and the assistant entry, and on unload it installs empty ones. Both
 * go through Cria, which returns the application's form of that name when one exists and creates
 * one otherwise, so repeated calls reuse the same form.
 */
#include "reportdesigner/designer/registro.h"

#include "query/wizard/etapasassistente.h"
#include "reportdesigner/designer/Relat.h"
#include "reportdesigner/dialogs/AvGrupo.h"
#include "reportdesigner/dialogs/camposlista.h"
#include "ui/application.h"
#include "ui/unitregistry.h"

namespace {

template <class T> T& Cria(const QString& Nome) {
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    if (T* existente = aplicacao.forms().find<T>(Nome))
        return *existente;
    return *aplicacao.createForm<T>();
}

void AssistenteRelatorio(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                         const QStringList& Configuracao, const QStringList& Parametros) {
    Cria<TfoCfgRelat>(QStringLiteral("foCfgRelat"))
        .AssistenteRelatorio(Grade, DataSet, Configuracao, Parametros);
}

} // namespace

void CriaFormsDoRelatorio() {
    Cria<TfoCfgRelat>(QStringLiteral("foCfgRelat"));
    Cria<TfoAvGrupo>(QStringLiteral("foAvGrupo"));
    // These calls only make sure each check-list dialog exists; the references they return are
    // discarded.
    CampoSubTotal();
    CampoSubSubTotal();
    CampoTotal();
    ConfigCampoNumerico();
}

void RegistraUnitRelat(kovrel::ui::UnitRegistry& unidades) {
    unidades.add(
        QStringLiteral("Relat"),
        [] {
            DefineCriaFormsRelatorio(CriaFormsDoRelatorio);
            DefineAssistenteRelatorio(AssistenteRelatorio);
        },
        [] {
            DefineCriaFormsRelatorio({});
            DefineAssistenteRelatorio({});
        });
}
