/*
 * Supplies the registry with start and stop work for two service units. Each start replaces any
 * existing global instance with a fresh one. Each stop deletes it and leaves the global null, so
 * later readers see no instance.
 */
#include "services/carga.h"

#include "services/uImportadorScript.h"
#include "services/uRuloUtil.h"
#include "ui/unitregistry.h"

namespace {

void iniciaRuloUtil() {
    // Deleting first means a second load does not leave the earlier instance behind.
    delete RuloUtil;
    RuloUtil = new TRuloUtil;
}

void finalizaRuloUtil() {
    delete RuloUtil;
    RuloUtil = nullptr;
}

void iniciaImportador() {
    delete ImportadorScript;
    ImportadorScript = new TImportadorClassesScript;
    // Six standard class sets are registered by name, then TNumEdit with six properties, each
    // paired with its script type name.
    for (const char* conjunto : {"Objetos e componentes básicos", "Classes", "Gráficos",
                                 "Controles", "Controles padrão", "Formulários"})
        ImportadorScript->RegistraConjunto(QString::fromUtf8(conjunto));
    ImportadorScript->RegistraClasse(QStringLiteral("TNumEdit"),
                                     {{QStringLiteral("VALUE"), QStringLiteral("Extended")},
                                      {QStringLiteral("ENABLED"), QStringLiteral("Boolean")},
                                      {QStringLiteral("TEXT"), QStringLiteral("String")},
                                      {QStringLiteral("READONLY"), QStringLiteral("Boolean")},
                                      {QStringLiteral("MAXVALUE"), QStringLiteral("Extended")},
                                      {QStringLiteral("MINVALUE"), QStringLiteral("Extended")}});
}

void finalizaImportador() {
    delete ImportadorScript;
    ImportadorScript = nullptr;
}

} // namespace

void RegistraUnidadesServicos(kovrel::ui::UnitRegistry& unidades) {
    unidades.add(QStringLiteral("uRuloUtil"), iniciaRuloUtil, finalizaRuloUtil);
    unidades.add(QStringLiteral("uImportadorScript"), iniciaImportador, finalizaImportador);
}
