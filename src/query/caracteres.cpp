/*
 * Small character helpers: blank removal, and letter and digit tests limited to ASCII.
 */
#include "query/caracteres.h"

QString RetiraBrancos(const QString& Texto) {
    QString r = Texto;
    r.remove(QLatin1Char(' '));
    return r;
}

bool EhLetra(QChar C) {
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

bool EhDigito(QChar C) {
    return C >= u'0' && C <= u'9';
}
