// The rules of the actions on a pendency.
#include "stock/actions/regrasempenho.h"

#include <gtest/gtest.h>

namespace {

// The table shows that only type "OF" with comprado 0 selects the production-order dialog; a
// purchased item, the types "P" and "OS" and the lowercase "of" all fall to the other dialog, so
// the type must match exactly.
TEST(RegrasEmpenho, DialogoDeOrdemDeFabricacaoSoParaItemProduzido) {
    const struct {
        const char* tipo;
        int comprado;
        bool of;
    } casos[] = {
        {"OF", 0, true}, {"OF", 1, false}, {"P", 0, false}, {"OS", 0, false}, {"of", 0, false}};
    for (const auto& c : casos)
        EXPECT_EQ(UsaDialogoEmpenhoOF(QLatin1String(c.tipo), c.comprado), c.of)
            << c.tipo << " " << c.comprado;
}

// ValidaNovoEmpenho returns 1 for a negative value and 2 for one above the current commitment.
// Zero and the current value itself both pass with 0, so the commitment can be cleared or kept as
// it is.
TEST(RegrasEmpenho, NovoEmpenhoEDiferenca) {
    const struct {
        double novo, empenho;
        int recusa;
    } casos[] = {{-0.01, 6, 1}, {6.01, 6, 2}, {6, 6, 0}, {0, 6, 0}, {2.5, 6, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaNovoEmpenho(c.novo, c.empenho), c.recusa) << c.novo;
    // The list shows 6 of a line whose coefficient is 2: lowering it to 4
    // releases 4 stock units; without a coefficient (the production-order
    // dialog) 2.
    EXPECT_DOUBLE_EQ(DiferencaEmpenho(6, 4, 2), 4);
    EXPECT_DOUBLE_EQ(DiferencaEmpenho(6, 4, 1), 2);
    // Keeping the same value releases nothing, whatever the coefficient.
    EXPECT_DOUBLE_EQ(DiferencaEmpenho(6, 6, 2), 0);
}

TEST(RegrasEmpenho, QuantidadeADestinarNaPrecisaoDoEdit) {
    // PontoFixo4 stores a quantity as an integer with four decimal places, so 5 becomes 50000 and
    // every case below is compared at that precision.
    const qint64 maximo = PontoFixo4(5);
    EXPECT_EQ(maximo, 50000);
    const struct {
        const char* texto;
        int recusa;
    } casos[] = {{"5", 0},      {"5,0000", 0}, {"4,9999", 0}, {"5,004", 3}, {"5,01", 3},
                 {"5,0001", 3}, {"0", 2},      {"-1", 2},     {"", 1},      {"   ", 1}};
    // The result is 1 for an empty or blank text and 2 for zero or a negative value. It is 3 for
    // anything above the maximum, even by one unit in the fourth place, as "5,0001" shows.
    for (const auto& c : casos)
        EXPECT_EQ(ValidaQuantidadeDestinar(QString::fromUtf8(c.texto), maximo), c.recusa)
            << c.texto;
}

TEST(RegrasEmpenho, AcoesHabilitadasNoMenuDasPendencias) {
    const struct {
        bool vazia;
        double empenho, faltante, disponivel;
        bool consulta;
        bool alterar, excluir, destinar;
    } casos[] = {
        {false, 6, 3, 85.5, false, true, true, true},
        {false, 0, 3, 85.5, false, false, true, true},  // nothing committed
        {false, 6, 0, 85.5, false, true, true, false},  // nothing missing
        {false, 6, 3, 0, false, true, true, false},     // nothing available
        {true, 0, 0, 85.5, false, false, true, false},  // empty list
        {false, 6, 3, 85.5, true, false, false, false}, // consultation only
    };
    // Only the consultation case turns off all three actions. An empty list keeps Excluir and
    // drops the other two. Alterar needs a commitment, and Destinar needs both a shortage and
    // available stock.
    for (const auto& c : casos) {
        const TAcoesPendencia a =
            AcoesPendencia(c.vazia, c.empenho, c.faltante, c.disponivel, c.consulta);
        EXPECT_EQ(a.Alterar, c.alterar);
        EXPECT_EQ(a.Excluir, c.excluir);
        EXPECT_EQ(a.Destinar, c.destinar);
    }
}

} // namespace
