/*
 * Records the script engine's class sets, and its classes with their properties, in registration
 * order. Class lookups ignore case, while set names are compared exactly.
 */
#include "services/uImportadorScript.h"

TImportadorClassesScript* ImportadorScript = nullptr;

void TImportadorClassesScript::RegistraConjunto(const QString& nome) {
    if (!conjuntos_.contains(nome))
        conjuntos_.append(nome);
}

void TImportadorClassesScript::RegistraClasse(const QString& classe,
                                              const QList<Propriedade>& propriedades) {
    for (auto& c : classes_)
        if (c.first.compare(classe, Qt::CaseInsensitive) == 0) {
            c.second = propriedades;
            return;
        }
    classes_.append({classe, propriedades});
}

const QList<TImportadorClassesScript::Propriedade>*
TImportadorClassesScript::Propriedades(const QString& classe) const {
    for (const auto& c : classes_)
        if (c.first.compare(classe, Qt::CaseInsensitive) == 0)
            return &c.second;
    return nullptr;
}
