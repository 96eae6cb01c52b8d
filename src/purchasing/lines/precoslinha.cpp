#include "purchasing/lines/precoslinha.h"

#include "purchasing/quotation/formatocasas.h"
#include "services/uFormatos.h"
#include "text/format.h"

#include <cfenv>
#include <cmath>

namespace kovrel::purchasing {

std::int64_t escalaPreco(double preco) {
    // The product in extended precision, as the original computed it;
    // llrint rounds half to even in the default rounding mode.
    return std::llrint(static_cast<long double>(preco) * 10000.0L);
}

double precoUnitario(double bruto, double desconto, double qtdade, double atual) {
    if (desconto == 0)
        return bruto;
    if (qtdade == 0)
        return atual;
    return bruto - desconto / qtdade;
}

std::optional<double> qtdadeSugerida(double qtdadeComprar, double coeficiente) {
    if (coeficiente <= 0)
        return std::nullopt;
    return qtdadeComprar / coeficiente;
}

double arredondaPreco(double preco, int casasDecimaisPreco) {
    return text::strToFloat(
        text::formatFloat(MascaraDecimais(casasDecimais(casasDecimaisPreco)), preco));
}

double precoBrutoGravado(double preco, double desconto, double qtdade) {
    return qtdade != 0 ? preco + desconto / qtdade : preco;
}

} // namespace kovrel::purchasing
