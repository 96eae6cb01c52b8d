// The batch copy puts the source back on its row and lets its grid hear
// again on every way out, a refused row or a failed return included,
// without ending the program.
#include "query/exports/batchmove.h"
#include "query/exports/localtable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using kovrel::db::Bookmark;
using kovrel::db::FieldType;
using kovrel::db::MemoryDataset;
using kovrel::localdb::LocalTable;
using kovrel::localdb::TableType;

// A source that can refuse to go back to a bookmark.
class Fonte : public MemoryDataset {
public:
    Fonte()
        : MemoryDataset({{"NOME", FieldType::String, 10}},
                        {{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}) {}
    void gotoBookmark(Bookmark bookmark) override {
        if (recusaVolta)
            throw std::runtime_error("marcador perdido");
        MemoryDataset::gotoBookmark(bookmark);
    }
    bool recusaVolta = false;
};

struct Caso {
    const char* nome;
    bool tabelaAberta;
    bool recusaVolta;
    int erro; // 0 none, 1 the table's refusal, 2 the failed return
};

class CopiaEmLote : public ::testing::TestWithParam<Caso> {};

TEST_P(CopiaEmLote, VoltaAoRegistroEReativaOsControles) {
    const Caso caso = GetParam();
    Fonte fonte;
    fonte.open();
    fonte.next(); // on "b"
    QTemporaryDir pasta;
    LocalTable tabela;
    tabela.setTableType(TableType::Ascii);
    tabela.setTableName(pasta.filePath(QStringLiteral("copia")));
    tabela.fieldDefs() = {{"NOME", FieldType::String, 11}};
    if (caso.tabelaAberta)
        tabela.createTable();
    fonte.recusaVolta = caso.recusaVolta;

    int erro = 0;
    int copiados = -1;
    try {
        copiados = kovrel::localdb::batchCopy(fonte, tabela);
    } catch (const kovrel::EInvalidOperation&) {
        erro = 1;
    } catch (const std::runtime_error&) {
        erro = 2;
    }
    tabela.close();
    EXPECT_EQ(erro, caso.erro);
    EXPECT_FALSE(fonte.controlsDisabled());
    if (caso.erro == 0) {
        EXPECT_EQ(copiados, 3);
    }
    if (!caso.recusaVolta) {
        EXPECT_EQ(fonte.recNo(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Saidas, CopiaEmLote,
                         ::testing::Values(Caso{"Copia", true, false, 0},
                                           Caso{"LinhaRecusada", false, false, 1},
                                           // The refusal is what the caller hears of.
                                           Caso{"LinhaRecusadaEVoltaFalha", false, true, 1},
                                           Caso{"VoltaFalha", true, true, 2}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
