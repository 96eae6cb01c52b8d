#include "purchasing/lines/precoslinha.h"
#include "purchasing/quotation/formatocasas.h"
#include "ui/numedit.h"

#include <gtest/gtest.h>

using namespace kovrel::purchasing;

TEST(PrecosLinha, PrecoFixadoEmQuatroCasas) {
    const struct {
        double preco;
        std::int64_t escalado;
    } casos[] = {
        {12.34567, 123457},                 // the fifth decimal rounds the fourth
        {12.34563, 123456}, {0.03125, 312}, // an exact half goes to the even neighbour
        {0.09375, 938},     {25.5, 255000}, {0, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(escalaPreco(c.preco), c.escalado) << c.preco;
}

TEST(PrecosLinha, PrecoUnitarioPeloDesconto) {
    const struct {
        double bruto, desconto, qtdade, atual, unitario;
    } casos[] = {
        {5, 10, 4, 0, 2.5},                    // the discount is the whole line's
        {5, 0, 4, 3, 5},                       // no discount: the gross price
        {5, 0, 0, 3, 5},     {5, 10, 0, 3, 3}, // a discount over no quantity keeps the price
        {100, 30, 3, 0, 90},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(precoUnitario(c.bruto, c.desconto, c.qtdade, c.atual), c.unitario)
            << c.bruto << " " << c.desconto << " " << c.qtdade;
}

TEST(PrecosLinha, QuantidadeSugeridaPeloCoeficiente) {
    EXPECT_DOUBLE_EQ(qtdadeSugerida(48, 1).value(), 48);
    EXPECT_DOUBLE_EQ(qtdadeSugerida(48, 12).value(), 4);
    EXPECT_DOUBLE_EQ(qtdadeSugerida(0, 12).value(), 0);
    EXPECT_FALSE(qtdadeSugerida(48, 0).has_value());
    EXPECT_FALSE(qtdadeSugerida(48, -1).has_value());
}

// A setting of 0 means two decimals, never the one-decimal mask.
TEST(PrecosLinha, MascarasDasCasasDecimais) {
    const struct {
        int configuracao;
        const char* mascara;
    } casos[] = {{0, "#,##0.00"},   {1, "#,##0.0"},      {2, "#,##0.00"}, {3, "#,##0.000"},
                 {4, "#,##0.0000"}, {6, "#,##0.000000"}, {7, "#,##0.00"}, {-1, "#,##0.00"}};
    for (const auto& c : casos) {
        EXPECT_EQ(kovrel::ui::TNumEdit::mask(casasDecimais(c.configuracao)),
                  QString::fromLatin1(c.mascara))
            << c.configuracao;
        EXPECT_EQ(formatoCasasDecimais(c.configuracao), QString::fromLatin1(c.mascara));
    }
}
