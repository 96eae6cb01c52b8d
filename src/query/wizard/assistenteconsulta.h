#pragma once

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

// What the caller handed in, for the wizard and the report designer.
extern kovrel::ui::TDBGrid3D* GradeConsulta;
extern kovrel::db::Dataset* DataSetConsulta; // null on the wizard's road
extern QStringList ConfiguracaoConsulta;     // title, header text, orientation, ...
extern QStringList ParametrosConsulta;       // name and value lines
extern QStringList ColunasFormatadas;        // "1"/"0" per grid column
extern QString CampoAgrupamento;             // the fixed-style report's group field

// The report designer's settings kept between its visits within one call
// (the report half of a definition file, one value per entry); emptied at
// the start of a call and when the wizard closes.
extern QStringList ListaRelatorio;
extern QStringList ListaRelatorioAvancado;

// The names of the forms of one call, in the order they are created.
extern const QStringList FormsDoAssistente;
