#pragma once

#include "query/model/registros.h"

#include <QList>
#include <QStringList>

// The query assistant's lists. The wizard empties them when it starts a
// query and when it closes; the generator reads them.
extern QList<TReg> ListaCampo;                      // plain columns ("Colunas")
extern QList<TRegistroAvancado> ListaCampoAvancado; // computed columns
extern QList<TReg> ListaClassificado;               // sort columns
extern QList<TReg> ListaAgrupado;                   // grouped columns ("Totalizado por")
// Every table name the pseudo-text compiler meets, in order, repeats
// included; GeraSql clears it first.
extern QStringList ListaTabelasConsulta;

// Empties the five lists.
void LimpaListasConsulta();
