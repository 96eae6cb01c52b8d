#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace kovrel::db {
class Field;
class Query;
} // namespace kovrel::db
namespace kovrel::ui {
class TDateEdit;
}

// Format and input helpers of the main form's unit.

// The date as an Oracle date literal's text, "05-mar-2013", built from the
// date's own day, month and year; empty for an invalid date.
QString DataOracle(const QDate& Data);
// "0." followed by N zeros; "0.0" for N of 1 or less.
QString MascaraDecimais(int N);
// The numeric field's display format by decimals: 1 "#,##0.0", 3
// "#,##0.000", 4 "#,##0.0000", 5 "#,##0.00000", 6 "#,##0.000000", any
// other "#,##0.00".
void FormataCampoNumerico(int Decimais, kovrel::db::Field& Campo);
// The same for a query's field by name, kept while the query is closed.
void FormataCampoNumerico(int Decimais, kovrel::db::Query& Consulta, const QString& Campo);
// False, with message 18 and the focus on the edit, when the edit holds no
// date ("00/00/0000"); true for any other text.
bool ValidaData(kovrel::ui::TDateEdit& Edit);
// True when every character is a blank (" "), the empty text included.
bool EstaEmBranco(const QString& Texto);
// Texto without any occurrence of C.
QString RemoveCaractere(const QString& Texto, QChar C);
// The name of the system's current (default) printer; empty when there is
// none.
QString ImpressoraPadrao();
