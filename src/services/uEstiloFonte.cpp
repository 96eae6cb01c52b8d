/*
 * Translates between the ERP's font-style codes 1 to 16 and a QFont's bold, italic, underline and
 * strike-out flags through one table, indexed by code minus one, that holds each code's bit set.
 */
#include "services/uEstiloFonte.h"

#include <QFont>

namespace {

enum Estilo { B = 1, I = 2, U = 4, S = 8 };

// Index = code - 1.
constexpr int kEstilos[16] = {
    B,     I,     U, S,         B | I,     B | U,     B | S,     I | U,
    U | S, I | S, 0, B | I | U, B | I | S, B | U | S, I | U | S, B | I | U | S};

} // namespace

void AplicaEstiloFonte(QFont& Fonte, int Codigo) {
    if (Codigo < 1 || Codigo > 16)
        return;
    // Code 6 reads index 5, B | U, so bold and underline are set and italic and strike-out are
    // cleared.
    const int e = kEstilos[Codigo - 1];
    Fonte.setBold(e & B);
    Fonte.setItalic(e & I);
    Fonte.setUnderline(e & U);
    Fonte.setStrikeOut(e & S);
}

int CodigoEstiloFonte(const QFont& Fonte) {
    const int e = (Fonte.bold() ? B : 0) | (Fonte.italic() ? I : 0) | (Fonte.underline() ? U : 0) |
                  (Fonte.strikeOut() ? S : 0);
    for (int codigo = 1; codigo <= 16; ++codigo)
        if (kEstilos[codigo - 1] == e)
            return codigo;
    return 11;
}
