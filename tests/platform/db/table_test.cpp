/*
 * Exercises Table, a dataset opened on one table by name: it is opened, positioned with locate,
 * put into Edit state with edit, changed with setFieldValue, and then written with post or dropped
 * with cancel. The helper fantasia reads the database directly, so the tests can tell what the row
 * buffer shows apart from what has been written.
 */
#include "db/common/errors.h"
#include "db/table.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using namespace kovrel;
using kovrel::testing::FixtureDb;

namespace {

class DbTable : public ::testing::Test {
protected:
    DbTable() {
        fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "FANTASIA"},
                {{1, "Metalúrgica Vale do Paraíba Ltda", "Metal Vale"},
                 {2, "Comercial Agrícola Serra Gaúcha S.A.", "Agro Serra"},
                 {3, "Distribuidora Nordeste de Alimentos Ltda", "Dinal"}});
    }
    // Reads FANTASIA straight from the database, bypassing t, so only posted changes show.
    QVariant fantasia(int codigo) {
        return fx.scalar("select FANTASIA from EMPRESA where CODEMPRESA = ?", {codigo});
    }

    FixtureDb fx;
    // The lowercase name still opens EMPRESA.
    db::Table t{&fx.connection(), QStringLiteral("empresa")};
};

} // namespace

TEST_F(DbTable, PostWritesTheEditedRowAloneAndStaysOnIt) {
    t.open();
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODEMPRESA"))->dataType(), db::FieldType::Integer);
    // locate returns whether a row matched and moves onto it.
    ASSERT_TRUE(t.locate(QStringLiteral("CODEMPRESA"), 2));

    t.edit();
    t.setFieldValue(QStringLiteral("fantasia"), QStringLiteral("Serra"));
    EXPECT_EQ(t.state(), db::Table::State::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("FANTASIA"))->asString(), QStringLiteral("Serra"));
    // The edit lives only in the row buffer until post.
    EXPECT_EQ(fantasia(2).toString(), QStringLiteral("Agro Serra")); // not before post
    t.post();

    EXPECT_EQ(t.state(), db::Table::State::Browse);
    EXPECT_EQ(fantasia(1).toString(), QStringLiteral("Metal Vale"));
    EXPECT_EQ(fantasia(2).toString(), QStringLiteral("Serra"));
    EXPECT_EQ(fantasia(3).toString(), QStringLiteral("Dinal"));
    // After post the cursor is still on company 2.
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("FANTASIA"))->asString(), QStringLiteral("Serra"));
}

TEST_F(DbTable, CancelDropsTheChangeAndRefreshSeesOtherWriters) {
    t.open();
    t.edit();
    t.setFieldValue(QStringLiteral("FANTASIA"), QStringLiteral("Outra"));
    // cancel brings the buffer back to the row as read.
    t.cancel();
    EXPECT_EQ(t.fieldByName(QStringLiteral("FANTASIA"))->asString(), QStringLiteral("Metal Vale"));
    EXPECT_EQ(fantasia(1).toString(), QStringLiteral("Metal Vale"));

    ASSERT_TRUE(t.locate(QStringLiteral("CODEMPRESA"), 3));
    fx.exec(QStringLiteral("update EMPRESA set FANTASIA = 'Nordeste' where CODEMPRESA = 3"));
    // refresh reads again, so an update made outside the table shows on the current row.
    t.refresh();
    EXPECT_EQ(t.fieldByName(QStringLiteral("FANTASIA"))->asString(), QStringLiteral("Nordeste"));
}

TEST_F(DbTable, RefusesWhatIsNoTableAndEditsOnlyWhenOpen) {
    // A name that is not a single table is refused on open and nothing of it runs: EMPRESA keeps
    // its three rows.
    db::Table injected(&fx.connection(), QStringLiteral("EMPRESA; drop table EMPRESA"));
    EXPECT_THROW(injected.open(), db::DatabaseError);
    EXPECT_EQ(fx.count(QStringLiteral("EMPRESA")), 3);

    // edit needs an open table; setFieldValue needs Edit state and a known field.
    EXPECT_THROW(t.edit(), EInvalidOperation);
    t.open();
    EXPECT_THROW(t.setFieldValue(QStringLiteral("FANTASIA"), 1), EInvalidOperation);
    t.edit();
    EXPECT_THROW(t.setFieldValue(QStringLiteral("NAOEXISTE"), 1), EInvalidOperation);
}
