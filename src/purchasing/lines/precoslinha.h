#pragma once

#include <cstdint>
#include <optional>

// The arithmetic of a purchase-order line's price and quantity, apart from
// where the values come from.
namespace kovrel::purchasing {

// A price fixed to four decimals: price x 10,000 rounded to the nearest
// integer, exact halves to the even neighbour.
std::int64_t escalaPreco(double preco);

// The unit price after the gross price or the discount changed. The
// discount is the amount of the whole line: gross - discount / quantity;
// no discount gives the gross price; a discount over a quantity of 0
// leaves `atual` as it was.
double precoUnitario(double bruto, double desconto, double qtdade, double atual);

// The quantity to buy in the supplier's units: the stock units to buy over
// the coefficient (supplier units per stock unit); none when the
// coefficient is 0 or less.
std::optional<double> qtdadeSugerida(double qtdadeComprar, double coeficiente);

// A price as the order keeps it after an edit: written with the decimals
// of the prices setting (two when it is 0, as everywhere else) and read
// back, so the rounding is the one the user sees.
double arredondaPreco(double preco, int casasDecimaisPreco);

// The gross price of a stored line: its net price plus the discount per
// unit; a line of no quantity has no discount per unit.
double precoBrutoGravado(double preco, double desconto, double qtdade);

} // namespace kovrel::purchasing
