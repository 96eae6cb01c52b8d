// "(+)" outer joins: rows Oracle keeps stay, conditions against
// constants join instead of filtering, and the forms Oracle refuses fail.
#include "db/common/errors.h"
#include "db/oracle/adapter.h"
#include "oracledb.h"

#include <gtest/gtest.h>

using namespace kovrel;
using namespace oracletest;

namespace {

class OuterJoin : public ::testing::Test {
protected:
    void SetUp() override {
        // Nota 1 and 2 find items by cod, nota 3 (cod 30) finds none, and nota 4 shares cod 10
        // with item 10 but not its company.
        db.exec("create table nota (num integer, cod integer, codEmpresa integer);"
                "create table item (cod integer, codEmpresa integer, descr text);"
                "create table grupo (descr text, nome text);"
                "insert into nota values (1, 10, 1), (2, 20, 1), (3, 30, 1), (4, 10, 2);"
                "insert into item values (10, 1, 'parafuso'), (20, 2, 'porca');"
                "insert into grupo values ('parafuso', 'fixação');");
    }
    OracleDb db;
};

TEST_F(OuterJoin, KeepsUnmatchedRowsWhicheverSideIsWrittenFirst) {
    // With codEmpresa = 1 applied to nota, notas 1 to 3 remain; nota 3 has no item and is kept
    // with a NULL description.
    const QList<QStringList> expected{{"1", "parafuso"}, {"2", "porca"}, {"3", null}};
    EXPECT_EQ(db.rows(QStringLiteral("select n.num, i.descr from nota n, item i "
                                     "where n.cod = i.cod(+) and n.codEmpresa = 1 order by n.num")),
              expected);
    // The same join with "(+)" on the left operand, spaces inside its parentheses and the tables
    // listed the other way round must give the same rows.
    EXPECT_EQ(
        db.rows(QStringLiteral("select n.num, i.descr from item i, nota n "
                               "where i.cod (  +  ) = n.cod and n.codEmpresa = 1 order by n.num")),
        expected);
}

// Nota 2 finds item 20, but that item belongs to company 2, so the "(+)" term on ITEM fails the
// join and nota 2 stays with NULL instead of being dropped.
TEST_F(OuterJoin, ConditionAgainstAConstantJoinsInsteadOfFiltering) {
    // The query assistant's shape: company terms carry "(+)" on the outer side.
    EXPECT_EQ(
        db.rows(QStringLiteral(
            "SELECT NOTA.NUM ,  ITEM.DESCR   FROM NOTA, ITEM  WHERE  NOTA.COD = ITEM.COD ( + )  "
            "and NOTA.codEmpresa = 1 and ITEM.codEmpresa(+) = 1   ORDER BY NOTA.NUM ")),
        (QList<QStringList>{{"1", "parafuso"}, {"2", null}, {"3", null}}));
}

// Both terms must match: nota 2 and nota 4 meet an item with their cod but another company, so
// only nota 1 finds one, and all four are kept.
TEST_F(OuterJoin, JoinsOnSeveralColumns) {
    EXPECT_EQ(
        db.rows(QStringLiteral("select n.num, i.descr from nota n, item i where n.cod = i.cod(+) "
                               "and n.codEmpresa = i.codEmpresa(+) order by n.num")),
        (QList<QStringList>{{"1", "parafuso"}, {"2", null}, {"3", null}, {"4", null}}));
}

// Without "(+)", "i.cod is null" applies after the join and keeps only nota 3; nota 4 matches item
// 10 here since no company term joins.
TEST_F(OuterJoin, OtherConditionsOnTheOuterTableStillFilter) {
    EXPECT_EQ(db.rows(QStringLiteral("select n.num from nota n, item i where n.cod = i.cod(+) "
                                     "and i.cod is null order by n.num")),
              (QList<QStringList>{{"3"}}));
}

TEST_F(OuterJoin, ChainsAndMixesWithInnerJoins) {
    db.exec("create table empresa (codEmpresa integer, nome text);"
            "insert into empresa values (1, 'Alfa'), (2, 'Beta');");
    // Nota 4 reaches item 10 because no company term joins nota to item, then reaches grupo
    // through the description; nota 3's NULL description finds no grupo row.
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select n.num, e.nome, i.descr, g.nome from nota n, item i, grupo g, empresa e "
                  "where n.cod = i.cod(+) and i.descr = g.descr(+) and e.codEmpresa = n.codEmpresa "
                  "order by n.num")),
              (QList<QStringList>{{"1", "Alfa", "parafuso", "fixação"},
                                  {"2", "Alfa", "porca", null},
                                  {"3", "Alfa", null, null},
                                  {"4", "Beta", "parafuso", "fixação"}}));
}

TEST_F(OuterJoin, WorksInsideSubqueries) {
    // Were the company term a filter, only nota 2 would survive; as a join term it drops none of
    // the four rows.
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from (select n.num from nota n, item i "
                                     "where n.cod = i.cod(+) and i.codEmpresa(+) = 2)")),
              (QList<QStringList>{{"4"}}));
}

struct RefusedCase {
    const char* where;
    const char* oracleError;
};

class RefusedOuterJoin : public ::testing::TestWithParam<RefusedCase> {};

// Three outcomes: a translation that succeeds fails the test, an UnsupportedSqlError fails it
// because these forms must give Oracle's own error, and a DatabaseError must contain the case's
// code.
TEST_P(RefusedOuterJoin, GivesOraclesError) {
    const QString sql = QStringLiteral("select n.num from nota n, item i, grupo g ") +
                        QString::fromUtf8(GetParam().where);
    try {
        db::oracle::translate(sql);
        FAIL() << "translated: " << sql.toStdString();
    } catch (const db::UnsupportedSqlError& e) {
        FAIL() << "Oracle refuses this form: " << e.message().toStdString();
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(GetParam().oracleError)))
            << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedOuterJoin,
    ::testing::Values(
        RefusedCase{"where n.cod = i.cod(+) or n.num = 1", "ORA-01719"},
        RefusedCase{"where (n.cod = i.cod(+) or i.cod(+) = 5) and n.num = g.descr", "ORA-01719"},
        RefusedCase{"where i.cod(+) in (1, 2) and n.cod = i.cod(+)", "ORA-01719"},
        RefusedCase{"where n.cod = i.cod(+) and i.descr(+) = g.descr", "ORA-01417"},
        RefusedCase{"where n.cod = i.cod(+) and i.cod = n.num(+)", "ORA-01416"},
        RefusedCase{"where n.cod(+) = i.cod(+)", "ORA-01468"},
        RefusedCase{"where n.cod = i.cod(+) and i.cod(+) = (select max(cod) from item)",
                    "ORA-01799"},
        RefusedCase{"join item x on x.cod(+) = n.cod", "ORA-25156"},
        RefusedCase{"where n.cod = i.cod(+) group by n.num having max(i.cod(+)) > 1",
                    "ORA-30563"}));

// Uses no fixture: translate alone must refuse "cod", written without its table beside a "(+)"
// join, with an UnsupportedSqlError naming it.
TEST(OuterJoinColumns, ColumnWithoutItsTableIsRefusedByName) {
    try {
        db::oracle::translate(QStringLiteral("select 1 from nota n, item i where cod = i.cod(+)"));
        FAIL();
    } catch (const db::UnsupportedSqlError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("cod"))) << e.message().toStdString();
    }
}

} // namespace
