#pragma once

#include "query/file/informacoesconsulta.h"

#include <QByteArray>
#include <QStringList>

// A definition with every list filled: three plain columns, a computed
// column and a month group, a two-line filter, both boxes ticked, an outer
// join, a plain and a computed sort column (listed in the other order than
// their records, descending), three grouped columns and a group condition.
// Positions and titles are those a save gives the records.
TInformacoesConsulta ExemploCompleto();

// The lines as a definition file holds them: Windows-1252, CR LF.
QByteArray ArquivoDe(const QStringList& linhas);
