// The stock reconciliation print library: records the handle it gets,
// the datasets it is handed (by name), the company, the user, the title,
// the item type and the five quantities.
#include "db/dataset.h"
#include "host/exports.h"
#include "record.h"

namespace {
QJsonValue nome(kovrel::db::Dataset* d) {
    return d ? QJsonValue(d->name()) : QJsonValue(QJsonValue::Null);
}
} // namespace

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL ImpConciliacaoEstoque(
    void* hDB, kovrel::db::Dataset* pendencias, kovrel::db::Dataset* comprasOuProducao,
    kovrel::db::Dataset* entradas, kovrel::db::Dataset* saidas, TEmpresa* empresa,
    TUsuario* usuario, const char* titulo, const char* tipo, double qtdade, double faltante,
    double empenho, double disponivel, double comprasOuProducaoQtdade) {
    using namespace kovrel::doubles;
    record("Quenrol", kovrel::host::kImpConciliacaoEstoque,
           {{"hDB", hDB != nullptr},
            {"pendencias", nome(pendencias)},
            {"comprasOuProducao", nome(comprasOuProducao)},
            {"entradas", nome(entradas)},
            {"saidas", nome(saidas)},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)},
            {"titulo", cString(titulo)},
            {"tipo", cString(tipo)},
            {"qtdade", qtdade},
            {"faltante", faltante},
            {"empenho", empenho},
            {"disponivel", disponivel},
            {"comprasOuProducaoQtdade", comprasOuProducaoQtdade}});
}
