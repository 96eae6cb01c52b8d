// The summary boxes of the reconciliation screen from the routine's totals.
#include "stock/reconciliation/resumo.h"

#include <gtest/gtest.h>

namespace {

// A count of zero falls back to two decimal places, while one and three are used as given.
TEST(ResumoConciliacao, CasasMostradas) {
    EXPECT_EQ(CasasResumo(0), 2);
    EXPECT_EQ(CasasResumo(1), 1);
    EXPECT_EQ(CasasResumo(3), 3);
}

TEST(ResumoConciliacao, CaixasERotulos) {
    TTotaisItem t;
    t.QtdadeStq = 120;
    t.DisponivelReal = 100;
    t.Empenho = 14.456;
    t.QtdadeFaltante = 10;
    t.QtdadeCompras = 45;
    t.QtdadeProducao = 11;
    t.EmRegularizacao = 30.25;
    t.AEstocar = 8;
    t.EmJanelaReservado = 12.04;
    t.EmProducaoJanela = 4.36;
    t.QtdadeMinStq = 25;
    // Each case pairs a number of places with the expected available amount: the commitment is
    // rounded to those places before it is taken from DisponivelReal, so with 2 places 14.456
    // becomes 14.46 and 100 - 14.46 gives 85.54.
    struct Caso {
        int casas;
        double disponivel;
    } casos[] = {
        {2, 100 - 14.46}, // the commitment as its box shows it
        {3, 100 - 14.456},
        {1, 100 - 14.5},
    };
    for (const Caso& c : casos) {
        const TResumoConciliacao r = CalculaResumo(t, 7, c.casas);
        EXPECT_NEAR(r.Disponivel, c.disponivel, 1e-9) << c.casas;
        // 127 is QtdadeStq 120 plus the 7 passed as the unavailable amount.
        EXPECT_DOUBLE_EQ(r.Qtdade, 127); // stock includes the unavailable locations
        EXPECT_DOUBLE_EQ(r.Indisponivel, 7);
        EXPECT_DOUBLE_EQ(r.Empenho, 14.456);
        EXPECT_DOUBLE_EQ(r.Faltante, 10);
        EXPECT_DOUBLE_EQ(r.Compras, 45);
        EXPECT_DOUBLE_EQ(r.Producao, 11);
        EXPECT_DOUBLE_EQ(r.QtdadeMinEstoque, 25);
    }
    const TResumoConciliacao r = CalculaResumo(t, 7, 2);
    // The text boxes always show one decimal with a comma, whatever places are passed: 30.25 shows
    // as 30,3 and 4.36 as 4,4.
    EXPECT_EQ(r.EmRegularizacao, QStringLiteral("Em Regularização: 30,3"));
    EXPECT_EQ(r.AEstocar,
              QStringLiteral("A Estocar: 8,0     Em Janela (Reservado: 12,0 / Disponível: 4,4)"));
}

} // namespace
