#pragma once

#include <QString>

// The action-log entries and notices of the purchase-order save.
namespace kovrel::purchasing {

// The two values differ once rounded to two decimals.
bool MudouEmCentavos(double Antes, double Depois);

QString LogCondicaoPagamento(const QString& NumeroOC, const QString& Antes, const QString& Depois);
// Amounts formatted "0.00" with the module's decimal separator.
QString LogPrecoItem(int CodOC, const QString& Codigo, double Antes, double Depois);
QString LogQtdadeItem(int CodOC, const QString& Codigo, double Antes, double Depois);

// A requirement attended by the order: the log entry, and the notice's
// text with its two values marked for the translated message.
QString LogProgramacaoAtendida(const QString& CodProg, const QString& NumeroOC);
QString AvisoProgramacaoAtendida(const QString& CodProg, const QString& NumeroOC);

} // namespace kovrel::purchasing
