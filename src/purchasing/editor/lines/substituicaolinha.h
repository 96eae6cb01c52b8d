#pragma once

#include <QString>

#include <optional>
#include <utility>

// The ICMS tax substitution of a stock line of supplier CodFornecedor's
// order at these values, as the item dialog computes it for the logged
// company: {amount, base}; none when the routines fail.
std::optional<std::pair<double, double>> SubstituicaoDaLinha(int CodFornecedor,
                                                             const QString& CodIE, int CodFamilia,
                                                             double Preco, double Qtdade,
                                                             double IPI, double ICMS);
