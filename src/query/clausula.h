#pragma once

#include "query/tipos.h"

#include <QDate>
#include <QString>

// The operator of a filter clause: 0 "=", 1 "<>", 2 ">", 3 "<", 4 ">=",
// 5 "<="; empty for any other index.
QString TextoClausula(int Clausula);

// A typed number as SQL reads it: with a decimal comma, points are
// thousands separators ("1.234,5" -> "1234.5"); without one, a point is
// decimal.
QString NumeroSql(QString Valor);

// What the filter page holds when a condition is inserted.
struct TFiltroCampo {
    QString Tabela;        // selected table
    QString Campo;         // selected column
    QString Valor;         // value edit
    QDate Data;            // date picker
    QString ValorInferior; // "Limite inferior:"
    QString ValorSuperior; // "Limite superior:"
    QDate DataInferior;
    QDate DataSuperior;
};

// The pseudo-text of one filter condition for clause 0 to 9 (IGUAL A ...
// TERMINADA POR). The page puts " T.C " in front of it, except for
// clause 6 (ENTRE DOIS VALORES), whose text names the column itself.
// Dates are written in the short date format; a number typed with a
// decimal comma gets a point.
QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro, const TBuscaTipoCampo& TipoDoCampo);
// With the data dictionary's types (TipoCampo).
QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro);
