// Where SQLite would silently answer differently from Oracle: each test
// holds the case that a naive adapter gets wrong.
#include "oracledb.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// Each test gets a fresh OracleDb and so an empty in-memory database.
class Semantics : public ::testing::Test {
protected:
    OracleDb db;
};

TEST_F(Semantics, EmptyTextIsNull) {
    EXPECT_EQ(db.value(QStringLiteral("decode('', '', 'vazio', 'cheio')")), "vazio");
    EXPECT_EQ(db.value(QStringLiteral("decode('x', '', 'vazio', 'cheio')")), "cheio");
    EXPECT_EQ(db.value(QStringLiteral("nvl('', 'outro')")), "outro");
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where '' is null")).size(), 1);
    // Since '' is NULL, '' = '' is unknown rather than true and selects no row, while decode above
    // treats the two NULLs as a match.
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where '' = ''")).size(), 0);
}

TEST_F(Semantics, DecodeMatchesNullAndEvaluatesOnlyTheChosenResult) {
    db.exec("create table tradutor (objeto integer, texto text, traducao text);"
            "insert into tradutor values (1, 'Salvar', null), (2, 'Fechar', 'Close'), (3, null, "
            "null);");
    // Row 1's NULL translation falls back to its text, row 2 keeps "Close", and row 3, with both
    // NULL, yields NULL.
    EXPECT_EQ(db.rows(QStringLiteral("Select decode(traducao, '', texto, traducao) texto, objeto "
                                     "FROM TRADUTOR ORDER BY Objeto")),
              (QList<QStringList>{{"Salvar", "1"}, {"Close", "2"}, {null, "3"}}));
    EXPECT_EQ(db.value(QStringLiteral("decode(2, 1, 'um', 2, 'dois', 'outro')")), "dois");
    EXPECT_EQ(db.value(QStringLiteral("decode(9, 1, 'um', 2, 'dois', 'outro')")), "outro");
    // No match and no default give NULL.
    EXPECT_EQ(db.value(QStringLiteral("decode(9, 1, 'um')")), null);
    // 10 / 0 raises an error when evaluated, so "0" shows that the unchosen default is never
    // computed.
    EXPECT_EQ(db.value(QStringLiteral("decode(0, 0, 0, 10 / 0)")), "0");
}

TEST_F(Semantics, LikeIsCaseSensitive) {
    // SQLite's built-in LIKE ignores ASCII case, so this must find no row; the accented pair below
    // checks the same beyond ASCII.
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where 'abc' like 'A%'")).size(), 0);
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where 'abc' like 'a_c'")).size(), 1);
    EXPECT_EQ(
        db.rows(QStringLiteral("select 1 from dual where 'Transferência 12' like 'Transferência%'"))
            .size(),
        1);
    EXPECT_EQ(
        db.rows(QStringLiteral("select 1 from dual where 'TRANSFERÊNCIA' like 'Transferência%'"))
            .size(),
        0);
}

TEST_F(Semantics, DivisionIsReal) {
    EXPECT_EQ(db.value(QStringLiteral("7/2")), "3.5");
    // Either an integer or the real 2.0 prints as "2", since rows formats reals in 'g' form.
    EXPECT_EQ(db.value(QStringLiteral("6/3")), "2");
    EXPECT_EQ(db.value(QStringLiteral("null/2")), null);
    EXPECT_TRUE(
        db.error(QStringLiteral("select 1/0 from dual")).contains(QLatin1String("ORA-01476")));
}

TEST_F(Semantics, NullsSortAboveEveryValue) {
    db.exec("create table t (n integer, s text); insert into t values (2, 'b'), (null, 'x'), (1, "
            "'a');");
    // SQLite puts NULL below every value; Oracle puts it last ascending and first descending, and
    // "nulls first" overrides that.
    EXPECT_EQ(db.rows(QStringLiteral("select n from t order by n")),
              (QList<QStringList>{{"1"}, {"2"}, {null}}));
    EXPECT_EQ(db.rows(QStringLiteral("select n from t order by n desc")),
              (QList<QStringList>{{null}, {"2"}, {"1"}}));
    EXPECT_EQ(db.rows(QStringLiteral("select n from t order by n nulls first")),
              (QList<QStringList>{{null}, {"1"}, {"2"}}));
    // The same holds when ORDER BY names a position over a union.
    EXPECT_EQ(db.rows(QStringLiteral("select n from t union select 5 from dual order by 1 desc")),
              (QList<QStringList>{{null}, {"5"}, {"2"}, {"1"}}));
}

// Where a NOT NULL column cannot bring NULL into the rows, its order needs
// no NULLS clause and an index gives it without a sort; wherever NULL can
// still reach that column of the result, it keeps Oracle's place.
TEST_F(Semantics, NotNullColumnsSortByTheirIndex) {
    db.exec(
        "create table pai (empresa integer not null, pai integer not null, ordem integer, "
        "filho integer not null, primary key (empresa, filho));"
        "create index pai_filho on pai (empresa, pai, filho);"
        "create index pai_ordem on pai (empresa, pai, ordem);"
        "insert into pai values (1, 2, 1, 20), (1, 1, null, 12), (1, 1, 2, 11), (1, 1, 1, 10);");
    // empresa = 1 plus NOT NULL pai and filho let the index pai_filho give this order; "TEMP
    // B-TREE" in the plan would mean SQLite sorts instead. The message calls plan again only on
    // failure.
    const QString porPai = QStringLiteral("select pai, ordem, filho from pai p where empresa = 1 "
                                          "order by p.pai, filho");
    EXPECT_FALSE(db.plan(porPai).contains(QLatin1String("TEMP B-TREE")))
        << db.plan(porPai).toStdString();
    EXPECT_EQ(db.rows(porPai),
              (QList<QStringList>{
                  {"1", "1", "10"}, {"1", "2", "11"}, {"1", null, "12"}, {"2", "1", "20"}}));
    // The nullable column after it is sorted only within each parent.
    const QString porOrdem =
        QStringLiteral("select pai, ordem, filho from pai where empresa = 1 order by pai, ordem");
    // ordem can be NULL, so SQLite must sort the right part of the key within the pai order; filho
    // 12's NULL ordem lands after 1 and 2.
    EXPECT_TRUE(db.plan(porOrdem).contains(QLatin1String("RIGHT PART OF ORDER BY")))
        << db.plan(porOrdem).toStdString();
    EXPECT_EQ(db.rows(porOrdem),
              (QList<QStringList>{
                  {"1", "1", "10"}, {"1", "2", "11"}, {"1", null, "12"}, {"2", "1", "20"}}));
    // Without the empresa filter and in descending order, the NULL ordem comes first.
    EXPECT_EQ(db.rows(QStringLiteral("select ordem from pai where pai = 1 order by ordem desc")),
              (QList<QStringList>{{null}, {"2"}, {"1"}}));
}

TEST_F(Semantics, NullReachingANotNullColumnKeepsItsPlace) {
    db.exec("create table a (id integer not null); create table b (id integer not null, k "
            "integer not null); insert into a values (1), (2), (3); insert into b values (1, 5), "
            "(3, 7); create view v as select id, case when id = 2 then null else id end k from a;");
    // a's ids 1, 2 and 3 meet b's k 5, none and 7, so the outer join brings NULL into NOT NULL
    // b.k; ascending, that gives 5, 7, NULL.
    const QList<QStringList> nullLast{{"5"}, {"7"}, {null}};
    const QList<QStringList> nullFirst{{null}, {"7"}, {"5"}};
    struct Case {
        const char* sql;
        QList<QStringList> expected;
    };
    // Each case brings NULL into a NOT NULL column another way: an outer join, decode, a subquery
    // or view over one, or a union with NULL; e.g. the view keeps ids 2 and 3 with k NULL and 3,
    // sorted 3 then NULL.
    const Case cases[] = {
        {"select b.k from a, b where a.id = b.id(+) order by b.k", nullLast},
        {"select b.k from a left join b on a.id = b.id order by b.k", nullLast},
        {"select k from a, b where a.id = b.id(+) order by k desc", nullFirst},
        // The alias names the expression, not the column.
        {"select decode(k, 5, 5, 7, null) k from b union all select 7 from dual order by k",
         {{"5"}, {"7"}, {null}}},
        {"select decode(k, 5, null, k) k from b order by k", {{"7"}, {null}}},
        {"select x.k from (select decode(k, 5, null, k) k from b) x order by x.k", {{"7"}, {null}}},
        {"select k from (select decode(k, 5, null, k) k from b) order by k", {{"7"}, {null}}},
        {"select k from b union select null from dual order by k", nullLast},
        {"select v.k from v where v.id > 1 order by v.k", {{"3"}, {null}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.rows(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST_F(Semantics, ConcatenationSkipsNull) {
    EXPECT_EQ(db.value(QStringLiteral("'a' || null || 'b'")), "ab");
    // NULL is skipped, but concatenating only NULL and '' stays NULL, since '' is itself NULL.
    EXPECT_EQ(db.value(QStringLiteral("null || ''")), null);
    // 0.5 becomes ".5" and 7/2 becomes "3.5" when turned into text.
    EXPECT_EQ(db.value(QStringLiteral("'v' || 0.5 || '/' || 3 || '/' || 7/2")), "v.5/3/3.5");
}

TEST_F(Semantics, UpperAndLowerFoldAccentedLetters) {
    // SQLite's own upper and lower change only ASCII letters, so Ç and Ã test the adapter's
    // folding.
    EXPECT_EQ(db.value(QStringLiteral("upper('manutenção')")), "MANUTENÇÃO");
    EXPECT_EQ(db.value(QStringLiteral("lower('AÇÃO É')")), "ação é");
    db.exec("create table cc (descricao text); insert into cc values ('Manutenção'), ('Vendas');");
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select descricao from cc where upper(descricao) like ('%NUTENÇ%')")),
              (QList<QStringList>{{"Manutenção"}}));
}

TEST_F(Semantics, DateLiteralsCompareWithDates) {
    db.exec("create table mov (datahora DATE, valor NUMBER);"
            "insert into mov values ('2007-12-30 23:59:59', 1), ('2007-12-31 00:00:00', 2),"
            " ('2008-01-15 08:00:00', 4), ('2008-02-01 00:00:00', 8);");
    // Rows from 31 Dec 2007 on: 2 + 4 + 8 = 14; the text counts as a date because it is compared
    // with a DATE column.
    EXPECT_EQ(db.rows(QStringLiteral("select sum(valor) from mov where datahora >= '31-dec-2007'")),
              (QList<QStringList>{{"14"}}));
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select sum(valor) from mov where datahora between '01-JAN-2008' and "
                  "'31-Jan-2008'")),
              (QList<QStringList>{{"4"}}));
    // A two-digit year ("08") and the literal on the left still compare as a date: only 1
    // February's 8.
    EXPECT_EQ(db.rows(QStringLiteral("select sum(valor) from mov where '01-feb-08' <= datahora")),
              (QList<QStringList>{{"8"}}));
    EXPECT_EQ(
        db.rows(QStringLiteral("select sum(valor) from mov where datahora < DATE '2007-12-31'")),
        (QList<QStringList>{{"1"}}));
    // Not compared with anything: the text stays text.
    EXPECT_EQ(db.value(QStringLiteral("'31-dec-2007' || ''")), "31-dec-2007");
}

TEST_F(Semantics, DateArithmeticCountsDays) {
    // Adding a number adds days: 1 crosses the year, -1 from 1 March 2008 lands on the leap day,
    // and 0.5 adds twelve hours.
    EXPECT_EQ(db.value(QStringLiteral("to_date('31-dec-2007') + 1")), "2008-01-01 00:00:00");
    EXPECT_EQ(db.value(QStringLiteral("to_date('01-mar-2008') - 1")), "2008-02-29 00:00:00");
    EXPECT_EQ(db.value(QStringLiteral("to_date('01-jan-2008') + 0.5")), "2008-01-01 12:00:00");
    // February 2008 has 29 days; the 18:00 on 2 January makes 1.75 days below, which trunc cuts to
    // 1.
    EXPECT_EQ(db.value(QStringLiteral("to_date('01-mar-2008') - to_date('01-feb-2008')")), "29");
    EXPECT_EQ(db.value(QStringLiteral(
                  "trunc(to_date('02-jan-2008 18', 'dd-mon-yyyy hh24') - to_date('01-jan-2008'))")),
              "1");
    // A number minus a date must fail with Oracle's error, while plain number arithmetic stays
    // unaffected.
    EXPECT_TRUE(db.error(QStringLiteral("select 5 - sysdate from dual"))
                    .contains(QLatin1String("ORA-00932")));
    EXPECT_EQ(db.value(QStringLiteral("2 + 3 - 1")), "4");
}

TEST_F(Semantics, SysdateIsNow) {
    const QString today =
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    // trunc drops the time, so the value matches today's date at 00:00:00.
    EXPECT_EQ(db.value(QStringLiteral("trunc(sysdate)")), today);
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where sysdate = sysdate")).size(), 1);
}

} // namespace
