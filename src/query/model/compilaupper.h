#pragma once

#include "query/model/tipos.h"

#include <QString>

// The nearest table.column before the double quote at `Aspa`: the nearest
// "." outside quoted values with a letter on each side, the table the run
// of letters, digits, "_", "É" and "Ã" before it, the column the run of
// letters, digits and "_" after it. inicio is -1 when there is none.
struct TTabelaCampo {
    int inicio = -1; // first character of the table name
    int fim = -1;    // one past the column name
    QString tabela, campo;
};
TTabelaCampo TabelaCampoAntes(const QString& Texto, int Aspa);

// Makes the text comparisons of a filter ignore case: each quoted value
// that opens with a letter or digit (or with "..." of CONTÉM) and the
// nearest table.column before it are wrapped in UPPER( ):
//   NOME.X =  "Ana"   ->   UPPER(NOME.X) =  UPPER( "Ana")
// Values compared with a date or a number are left alone, and so is a
// value without a table.column before it. TipoDoCampo gives the types.
void CompilaUpper(QString& Texto, const TBuscaTipoCampo& TipoDoCampo);
// With the data dictionary's types (TipoCampo).
void CompilaUpper(QString& Texto);
