#include "services/uNomeUnidade.h"

#include <QMetaClassInfo>
#include <QMetaObject>

QString NomeUnidade(const QObject* Objeto) {
    if (!Objeto)
        return {};
    const QMetaObject* classe = Objeto->metaObject();
    const int indice = classe->indexOfClassInfo("Unidade");
    // indexOfClassInfo also finds the bases' class infos; those lie below
    // the class's own offset.
    if (indice < classe->classInfoOffset())
        return {};
    return QString::fromUtf8(classe->classInfo(indice).value());
}
