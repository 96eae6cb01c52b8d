#pragma once

#include "query/tipos.h"

#include <QString>

// Makes the text comparisons of a filter ignore case: each quoted value
// that opens with a letter or digit (or with "..." of CONTÉM) and the
// nearest table.column before it are wrapped in UPPER( ):
//   NOME.X =  "Ana"   ->   UPPER(NOME.X) =  UPPER( "Ana")
// Values compared with a date or a number are left alone, and so is a
// value without a table.column before it. TipoDoCampo gives the types.
void CompilaUpper(QString& Texto, const TBuscaTipoCampo& TipoDoCampo);
// With the data dictionary's types (TipoCampo).
void CompilaUpper(QString& Texto);
