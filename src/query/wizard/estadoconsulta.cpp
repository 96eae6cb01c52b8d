/*
 * Storage for the shared state of one AssistenteConsulta call: pointers start null, and the lists
 * and strings start empty.
 */
#include "query/wizard/estadoconsulta.h"

kovrel::ui::TDBGrid3D* GradeConsulta = nullptr;
kovrel::db::Dataset* DataSetConsulta = nullptr;
QStringList ConfiguracaoConsulta;
QStringList ParametrosConsulta;
QStringList ColunasFormatadas;
QString CampoAgrupamento;
QStringList ListaRelatorio;
QStringList ListaRelatorioAvancado;
