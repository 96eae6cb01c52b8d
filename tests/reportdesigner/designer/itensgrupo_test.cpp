// The group combos' items: a sort column shown by the title of the last
// computed column whose expression is exactly its text.
#include "query/model/listas.h"
#include "reportdesigner/model/itensgrupo.h"

#include <gtest/gtest.h>

namespace {

TEST(ItensDeGrupo, ColunaCalculadaPeloTitulo) {
    TReg calculada;
    calculada.Campo = QStringLiteral("VALOR * 2");
    TReg simples;
    simples.Tabela = QStringLiteral("NOTA");
    simples.Campo = QStringLiteral("DATA");
    ListaClassificado = {calculada, simples};
    ListaCampoAvancado = {
        TRegistroAvancado{QStringLiteral("VALOR * 2"), 0, QStringLiteral("Dobro")},
        TRegistroAvancado{QStringLiteral("valor * 2"), 1, QStringLiteral("Outro")},
        TRegistroAvancado{QStringLiteral("VALOR * 2"), 2, QStringLiteral("Último")}};
    EXPECT_EQ(ItensDeGrupo(), (QStringList{"Último", "DATA"}));
    LimpaListasConsulta();
}

} // namespace
