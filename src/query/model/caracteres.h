#pragma once

#include <QChar>
#include <QString>

// The text with every blank removed.
QString RetiraBrancos(const QString& Texto);
// "A".."Z" and "a".."z" only (no accented letters).
bool EhLetra(QChar C);
// "0".."9".
bool EhDigito(QChar C);
// Whether a value is a whole number: digits only, at least one.
bool ValorNumeroInteiro(const QString& Valor);

// The closing double quote of the value opened at `Abre`: a doubled quote
// ("") inside a value is one quote of the value. -1 when the value is not
// closed.
int FimDoValor(const QString& Texto, int Abre);

// The text on one line: each line break (CR LF, CR or LF) becomes a blank.
QString SemQuebrasDeLinha(const QString& Texto);
