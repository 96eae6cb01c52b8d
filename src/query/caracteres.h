#pragma once

#include <QChar>
#include <QString>

// The text with every blank removed.
QString RetiraBrancos(const QString& Texto);
// "A".."Z" and "a".."z" only (no accented letters).
bool EhLetra(QChar C);
// "0".."9".
bool EhDigito(QChar C);
