#pragma once

#include "query/model/tipos.h"

#include <QString>
#include <QStringList>

// Compiles the assistant's Portuguese pseudo-text into Oracle SQL:
//   E, OU, NÃO, CONTÉM, VAZIO between blanks  -> and, or, not, like, null
//   = VAZIO, <> VAZIO                         -> is null, is not null
//   "value"                                   -> 'value' (quotes in it doubled;
//                                                "" in it is one ")
//   T.C op "12,5"  (C numeric)                 -> 12.5
//   * 1,5  / 2,5  + 1,5  >= 1.234,5            -> * 1.5  / 2.5  + 1.5  >= 1234.5
//   BETWEEN 1,5 E 2,5                          -> BETWEEN 1.5 and 2.5
//   1,5 * T.C   (0,5 + T.C)                    -> 1.5 * T.C   ( 0.5 + T.C )
//   ROUND(T.C / 100,2)                         -> ROUND ( T.C / 100 , 2 )
//   SUM(T.C * 1,5)                             -> SUM ( T.C * 1.5 )
//   "...value..."                             -> '%value%'
//   "dd/mm/yyyy"                              -> 'dd-mon-yyyy'
// and spaces the symbols out. A quoted value passes through unchanged
// otherwise: no keyword or symbol rule applies inside it. The name before
// each "." that ends a table name is appended to Tabelas. TipoDoCampo, when
// given, tells the numeric columns. A figure typed anywhere is one number,
// its comma the decimal one, except inside an argument list ("(" right
// after a name other than an aggregate: a call, an IN list), where the
// comma separates. A number whose separators are ambiguous is refused
// (Erro).
QString CompilaTexto(const QString& Texto, QStringList& Tabelas,
                     const TBuscaTipoCampo& TipoDoCampo = {});

// The same, with the dictionary's types, appending the table names to
// ListaTabelasConsulta.
void CompilaTexto(const QString& Texto, QString& Sql);
