#pragma once

#include <QString>
#include <QStringList>

// Data-dictionary lookups of the query assistant, on the ERP data module
// dmDados (the report designer uses them too).

// The dictionary type of a column ("inteiro", "real", "moeda", "data",
// "string"; empty when the dictionary does not know it): R_ACHATIPOCAMPO
// through dmDados's spAchaTipoCampo. Database errors propagate.
QString TipoCampo(const QString& Tabela, const QString& Campo);

// Which components a search by name may find: the assistant's views
// only (what a user's filter names), or any component of the module.
enum class TBuscaComponente { Visoes, Todos };

// Index in dmDados's component list of the first component named Nome
// (ignoring case) among those of Busca. Without one, shows message 26 and
// aborts the user's action silently (EAbort).
int ProcuraComponente(const QString& Nome, TBuscaComponente Busca = TBuscaComponente::Visoes);

// The field names of dmDados's component at Indice (a view's columns);
// empty for a component that is not a dataset.
QStringList CamposDoComponente(int Indice);

// Splits "T.C" at the first "."; without one, Tabela is empty and Campo
// the whole text.
void SeparaTabelaCampo(const QString& TabelaCampo, QString& Tabela, QString& Campo);
