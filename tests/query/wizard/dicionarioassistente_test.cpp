// The data-dictionary routines the query wizard calls, and the dictionary
// of the demo database.
#include "db/query.h"
#include "db/storedproc.h"
#include "erpdb/demo.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

namespace {

// Every test gets the same seeded dictionary. One table description exists, for NOTA, and one
// column description, for NOTA.VALOR. There are also four CONFIGTABELAS legends: users 2 and 3 on
// VALOR, a blank legend on DATA and a null one on NUMNOTA, both for user 2.
class DicionarioAssistente : public ::testing::Test {
protected:
    DicionarioAssistente() {
        db.insert("DICIONARIOTABELA", {{"NOMETABELA", "NOTA"}, {"DESCRICAO", "Notas de venda"}});
        db.insert("DICIONARIOCAMPO",
                  {{"NOMETABELA", "NOTA"}, {"NOMECAMPO", "VALOR"}, {"DESCRICAO", "Valor total"}});
        db.rows("CONFIGTABELAS", {"CODUSUARIO", "NOMETABELA", "NOMECAMPO", "TLEGENDA"},
                {{2, "NOTA", "VALOR", "Valor da Nota"},
                 {3, "NOTA", "VALOR", "Total"},
                 {2, "NOTA", "DATA", "   "},
                 {2, "NOTA", "NUMNOTA", QVariant()}});
    }

    // Runs R_ACHADESCRICAOTABELA with the table name as its one input and reads the output
    // parameter XDESCRICAO; an unknown table comes back as an empty string.
    QString descricaoTabela(const QString& tabela) {
        kovrel::db::StoredProc sp(&db.connection(), "R_ACHADESCRICAOTABELA");
        sp.paramByName("XNOMETABELA").setAsString(tabela);
        sp.execProc();
        return sp.paramByName("XDESCRICAO").asString();
    }
    QString descricaoCampo(const QString& tabela, const QString& campo) {
        kovrel::db::StoredProc sp(&db.connection(), "R_ACHADESCRICAOCAMPO");
        sp.paramByName("XNOMETABELA").setAsString(tabela);
        sp.paramByName("XNOMECAMPO").setAsString(campo);
        sp.execProc();
        return sp.paramByName("XDESCRICAO").asString();
    }
    // The user code goes to the procedure as a float, through setAsFloat, and the title is read
    // from the output parameter XTLEGENDA.
    QString titulo(double usuario, const QString& tabela, const QString& campo) {
        kovrel::db::StoredProc sp(&db.connection(), "R_ACHATITULOCAMPO");
        sp.paramByName("XCODUSUARIO").setAsFloat(usuario);
        sp.paramByName("XNOMETABELA").setAsString(tabela);
        sp.paramByName("XNOMECAMPO").setAsString(campo);
        sp.execProc();
        return sp.paramByName("XTLEGENDA").asString();
    }

    kovrel::testing::FixtureDb db;
};

} // namespace

TEST_F(DicionarioAssistente, DescriptionsIgnoreCaseAndAreEmptyWhenUnknown) {
    // Lookups match names case-insensitively: "nota" finds NOTA. A column described only under
    // another table (VALOR under ITEMNOTA) yields "".
    EXPECT_EQ(descricaoTabela("nota"), "Notas de venda");
    EXPECT_EQ(descricaoTabela("CLIENTE"), "");
    EXPECT_EQ(descricaoCampo("Nota", "valor"), "Valor total");
    EXPECT_EQ(descricaoCampo("NOTA", "DATA"), "");
    EXPECT_EQ(descricaoCampo("ITEMNOTA", "VALOR"), "");
}

TEST_F(DicionarioAssistente, TheTitleIsTheUsersLegendElseTheColumnsName) {
    // Trace: user 4 has no row for VALOR, so the title is "VALOR". User 2's DATA legend is all
    // spaces and NUMNOTA's is null, and both fall back to the column name, so a blank legend
    // counts as none.
    EXPECT_EQ(titulo(2, "nota", "Valor"), "Valor da Nota");
    EXPECT_EQ(titulo(3, "NOTA", "VALOR"), "Total");
    EXPECT_EQ(titulo(4, "NOTA", "VALOR"), "VALOR");
    EXPECT_EQ(titulo(2, "NOTA", "DATA"), "DATA");
    EXPECT_EQ(titulo(2, "NOTA", "NUMNOTA"), "NUMNOTA");
}

TEST(DicionarioDemo, EveryColumnOfTheDemoViewsIsDescribedAndTitled) {
    kovrel::testing::FixtureDb db;
    kovrel::erpdb::loadDemoData(db.connection());
    const auto semDescricao = db.select(
        "select t.NOMETABELA, c.name from TABELA t, pragma_table_info(t.NOMETABELA) c "
        "where not exists (select 1 from DICIONARIOCAMPO d where d.NOMETABELA = t.NOMETABELA "
        "and d.NOMECAMPO = c.name and trim(d.DESCRICAO) <> '') "
        "or not exists (select 1 from DICIONARIOTABELA d where d.NOMETABELA = t.NOMETABELA)");
    EXPECT_TRUE(semDescricao.isEmpty()) << semDescricao.size() << " columns undescribed";
    EXPECT_GT(db.count("TABELA"), 0);
    // In the demo data no legend of a listed table may be null or merely repeat its column name.
    EXPECT_EQ(db.count("CONFIGTABELAS", "NOMETABELA in (select NOMETABELA from TABELA) and "
                                        "(TLEGENDA is null or TLEGENDA = NOMECAMPO)"),
              0);
    EXPECT_EQ(db.scalar("select TLEGENDA from CONFIGTABELAS where NOMETABELA = 'NOTA' and "
                        "NOMECAMPO = 'NUMNOTA' and CODUSUARIO = 1")
                  .toString(),
              "Nota");
}
