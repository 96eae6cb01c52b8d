/*
 * Turns aggregate function list positions and handler descriptions into the values and names the
 * builder uses. A list position maps straight onto the enum, and a handler's name joins its
 * function names with its level's suffix.
 */
#include "reportdesigner/builder/manipuladores.h"

std::optional<TManipuladorAgregado> ManipuladorTotalGeral;
std::optional<TManipuladorAgregado> ManipuladorSubTotais;

namespace {

QString NomeFuncao(TFuncaoAgregada Funcao) {
    switch (Funcao) {
    case TFuncaoAgregada::Media:
        return QStringLiteral("Media");
    case TFuncaoAgregada::Minimo:
        return QStringLiteral("Minimo");
    case TFuncaoAgregada::Maximo:
        return QStringLiteral("Maximo");
    case TFuncaoAgregada::Soma:
        return QStringLiteral("Soma");
    case TFuncaoAgregada::Conta:
        break;
    }
    // Conta, and any value outside the enum, both end up as "Conta".
    return QStringLiteral("Conta");
}

} // namespace

std::optional<TFuncaoAgregada> FuncaoDaLista(int Posicao) {
    // The enum's last member bounds the list: positions 0 to 4 map in order, so 3 gives Soma and 5
    // gives nothing.
    if (Posicao < 0 || Posicao > int(TFuncaoAgregada::Conta))
        return std::nullopt;
    return TFuncaoAgregada(Posicao);
}

QString TManipuladorAgregado::Nome() const {
    switch (Nivel) {
    case TNivelAgregado::TotalGeral:
        return NomeFuncao(Funcao) + QStringLiteral("Total");
    case TNivelAgregado::SubTotal:
        return NomeFuncao(Funcao) + QStringLiteral("SubTotal");
    case TNivelAgregado::SubSubTotal:
        break;
    }
    const QString segunda = Funcao2 == Funcao ? QString() : NomeFuncao(Funcao2);
    return NomeFuncao(Funcao) + segunda + QStringLiteral("SubSubTotal");
}
