/*
 * Keeps the duplicates state in two function-local statics, which LimpaDuplicados resets together,
 * and formats one line of the duplicates list.
 */
#include "purchasing/requirements/duplicados.h"

#include "text/format.h"

namespace progcompras {

QString& BufferDuplicados() {
    static QString buffer;
    return buffer;
}

int& UltimoExiste() {
    static int existe = 0;
    return existe;
}

void LimpaDuplicados() {
    BufferDuplicados().clear();
    UltimoExiste() = 0;
}

QString LinhaDuplicado(const QString& Codigo, const QString& Descricao, double Qtdade) {
    const QString texto = Codigo + QStringLiteral(" - ") + Descricao;
    const qsizetype n = texto.size();
    // Longer text gets fewer tabs: 10 characters get 5 tabs, 30 get 3, and 40 or more get 1.
    const int tabs = n >= 40 ? 1 : n >= 32 ? 2 : n >= 24 ? 3 : n >= 16 ? 4 : 5;
    return texto + QString(tabs, QLatin1Char('\t')) + kovrel::text::floatToStr(Qtdade);
}

} // namespace progcompras
