/*
 * Small character helpers; letters and digits are ASCII only, and blank removal and line
 * flattening copy the text first.
 */
#include "query/model/caracteres.h"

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

// Example: for "a""b" opened at 0, the quotes at 2 and 3 pair up and are skipped, so the quote at
// 5 is returned.
int FimDoValor(const QString& Texto, int Abre) {
    for (int i = Abre + 1; i < Texto.size(); ++i) {
        if (Texto[i] != u'"')
            continue;
        if (i + 1 < Texto.size() && Texto[i + 1] == u'"') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QString SemQuebrasDeLinha(const QString& Texto) {
    QString r = Texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return r;
}

bool ValorNumeroInteiro(const QString& Valor) {
    if (Valor.isEmpty())
        return false;
    for (QChar c : Valor)
        if (!EhDigito(c))
            return false;
    return true;
}
