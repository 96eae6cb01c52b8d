#pragma once

#include <QString>
#include <QStringList>

// Compiles the assistant's Portuguese pseudo-text into Oracle SQL:
//   E, OU, NÃO, CONTÉM, VAZIO between blanks  -> and, or, not, like, null
//   = VAZIO, <> VAZIO                         -> is null, is not null
//   "value"                                   -> 'value' (quotes in it doubled)
//   "...value..."                             -> '%value%'
//   "dd/mm/yyyy"                              -> 'dd-mon-yyyy'
// and spaces the symbols out. A quoted value passes through unchanged
// otherwise: no keyword or symbol rule applies inside it. The name before
// each "." that ends a table name is appended to Tabelas.
QString CompilaTexto(const QString& Texto, QStringList& Tabelas);

// The same, appending the table names to ListaTabelasConsulta.
void CompilaTexto(const QString& Texto, QString& Sql);
