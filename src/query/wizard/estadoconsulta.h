#pragma once

#include <QString>
#include <QStringList>

namespace kovrel::db {
class Dataset;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// The state of one call of AssistenteConsulta, which the wizard and the
// report designer read.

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
