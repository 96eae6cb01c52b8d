#pragma once

#include <QString>
#include <QStringList>

#include "query/model/caracteres.h"

// The pieces that the expression builders behind the wizard's
// "Avançado..." buttons insert into their expression memo.

// The combo texts, in index order.
QStringList TextosOperadorAvancado();
QStringList TextosFuncaoAvancado();
QStringList TextosClausulaAvancado(); // "IGUAL A                   =" ...

// Operator combo index 0 to 4: " + ", " - ", " * ", " / ", " || "; empty
// for any other index.
QString TextoOperador(int Operador);
// Function combo index 0 to 4: "AVG", "MIN", "MAX", "SUM", "COUNT"; empty
// for any other index.
QString TextoFuncao(int Funcao);
// AVG and SUM (index 0 and 3) need a numeric column.
bool FuncaoNumerica(int Funcao);

// Whether a typed value of the computed-column builder counts as a
// number: digits with "." or "," only between two digits or at the end,
// where a lone last digit after a non-digit does not count (so "15" and
// "1.55" count, "5" and "1.5" do not); a leading sign is allowed, any
// other character makes it a text.
bool ValorContaComoNumero(const QString& Valor);

// The value as inserted: a number bare, as SQL reads it (NumeroSql: a
// comma would split the expression), anything else between double quotes.
QString TextoValor(const QString& Valor, bool Numero);

// Why a function cannot be inserted; Nenhuma when it can.
enum class TRecusaFuncao {
    Nenhuma,
    SemCampo,    // no column chosen
    TipoCampo,   // AVG or SUM on a column that is not numeric
    Agrupamento, // the grouped list is shorter than the plain-column list
};
// The checks of the function button, in order: a column, its type, the
// grouping. QtdAgrupado and QtdCampo are the sizes of ListaAgrupado and
// ListaCampo.
TRecusaFuncao VerificaFuncao(int Funcao, const QString& Campo, const QString& Tipo,
                             qsizetype QtdAgrupado, qsizetype QtdCampo);
// function "(" table "." column ")".
QString TextoFuncaoCampo(int Funcao, const QString& Tabela, const QString& Campo);
