/*
 * Reads a screen's permission level from the Tag property of the main form's matching QAction,
 * falling back to 0.
 */
#include "services/uPermissao.h"

#include "services/uFENK.h"

#include <QAction>

int NivelPermissao(const QString& ItemMenu) {
    if (!fFENK)
        return 0;
    const QAction* entrada = fFENK->findChild<QAction*>(ItemMenu);
    if (!entrada)
        return 0;
    bool ok = false;
    const int nivel = entrada->property("Tag").toInt(&ok);
    return ok ? nivel : 0;
}
