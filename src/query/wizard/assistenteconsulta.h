#pragma once

#include "query/wizard/estadoconsulta.h"

#include <QString>
#include <QStringList>

namespace kovrel::db {
class Dataset;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// The single way into the query assistant and the report designer.
// With the grid alone it shows the query wizard (foRel) over the grid's
// table; with the grid's dataset too, the report designer prints a
// fixed-style report of the grid. The forms it needs are created unless
// registered, and every one still registered under its name is freed at
// the end, also when an exception passes.
void AssistenteConsulta(kovrel::ui::TDBGrid3D* Grade, kovrel::db::Dataset* DataSet,
                        const QStringList& Configuracao, const QStringList& Parametros,
                        const QStringList& ColunasFormatadas, const QString& CampoAgrupamento);

// The names of the forms of one call, in the order they are created.
extern const QStringList FormsDoAssistente;
