#pragma once

#include <QString>
#include <QStringList>

// Data-dictionary lookups of the query assistant, on the ERP data module
// dmDados (the report designer uses them too).

// The dictionary type of a column ("inteiro", "real", "moeda", "data",
// "string"; empty when the dictionary does not know it): R_ACHATIPOCAMPO
// through dmDados's spAchaTipoCampo. Database errors propagate.
QString TipoCampo(const QString& Tabela, const QString& Campo);

// Index in dmDados's component list of the first of the assistant's views
// named Nome (ignoring case). Without one, shows message 26 and aborts the user's
// action silently (EAbort).
int ProcuraComponente(const QString& Nome);

// The field names of dmDados's component at Indice (a view's columns);
// empty for a component that is not a dataset.
QStringList CamposDoComponente(int Indice);

// Splits "T.C" at the first "."; without one, Tabela is empty and Campo
// the whole text.
void SeparaTabelaCampo(const QString& TabelaCampo, QString& Tabela, QString& Campo);
