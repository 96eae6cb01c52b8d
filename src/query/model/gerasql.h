#pragma once

#include "query/model/definicao.h"

#include <QString>
#include <QStringList>

// Builds the complete SELECT of the query assistant from the definition
// and the lists (ListaCampoAvancado for computed columns): select list,
// FROM of every table the texts name, the user's filter in parentheses
// with the joins, the company term of each table that has a codEmpresa
// column ("(+)" on the outer side of a join) and, with
// CONTATOSREALIZADOS, the user's confidentiality level; then GROUP BY
// with HAVING and ORDER BY. Refills ListaTabelasConsulta; the FROM
// tables (first appearance, no repeats) go to ListaTabelasDistintas.
// A table without its dmDados component shows message 26 and aborts.
QString GeraSql(const TDefinicaoConsulta& Definicao, QStringList* ListaTabelasDistintas = nullptr);

// Joins the compiled pieces: FROM before the last two characters of the
// select text, then WHERE, GROUP BY and ORDER BY before its last one.
QString ConcatenaSql(QString Select, const QString& From, const QString& Where,
                     const QString& Group, const QString& Order);

// True when a join entry names Tabela (as a whole identifier) followed by
// "." with "(+)" and no "=" after it: the table is on the outer side.
bool TabelaComOuterJoin(const QString& Tabela, const QStringList& Relacionamentos);

// The alias of a computed column: its title when that is a valid SQL
// name the compiler leaves alone, else one made of the title's letters
// and digits, else "CAMPO" + Posicao.
QString AliasDaColuna(const QString& Titulo, int Posicao);
