#pragma once

#include "query/model/tipos.h"

#include <QDate>
#include <QString>

// The operator of a filter clause: 0 "=", 1 "<>", 2 ">", 3 "<", 4 ">=",
// 5 "<="; empty for any other index.
QString TextoClausula(int Clausula);

// A typed number as SQL reads it, as a pt-BR user means it: a lone point
// before three digits groups thousands ("10.000" -> "10000"), and points
// may group thousands before a decimal comma ("1.234,5" -> "1234.5"); any
// other single separator, comma or point, is the decimal one ("2,5",
// "2.5", "0.500"). Anything else ("1,234.56", "1.234.567", "1,2,3") is
// ambiguous and, like text that is not a number, is refused with its
// own message (Erro), never read as some other value.
QString NumeroSql(QString Valor);

// A value between double quotes, a double quote in it doubled, so that the
// value stays one value whatever it holds.
QString EntreAspas(const QString& Valor);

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
// Dates are written in the short date format; a value compared with a
// column that is not text or date must be a number (NumeroSql).
QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro, const TBuscaTipoCampo& TipoDoCampo);
// With the data dictionary's types (TipoCampo).
QString ClausulaCampo(int Clausula, const TFiltroCampo& Filtro);
