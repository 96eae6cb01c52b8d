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
//   op 1,5                                     -> 1.5
//   "...value..."                             -> '%value%'
//   "dd/mm/yyyy"                              -> 'dd-mon-yyyy'
// and spaces the symbols out. A quoted value passes through unchanged
// otherwise: no keyword or symbol rule applies inside it. The name before
// each "." that ends a table name is appended to Tabelas. TipoDoCampo, when
// given, tells the numeric columns. A number whose separators are
// ambiguous is refused (EConvertError).
QString CompilaTexto(const QString& Texto, QStringList& Tabelas,
                     const TBuscaTipoCampo& TipoDoCampo = {});

// The same, with the dictionary's types, appending the table names to
// ListaTabelasConsulta.
void CompilaTexto(const QString& Texto, QString& Sql);
