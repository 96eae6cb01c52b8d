// Where SQLite would silently answer differently from Oracle: each test
// holds the case that a naive adapter gets wrong.
#include "oracledb.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// Each test gets a fresh OracleDb, so tables created in one test are not there in the next.
class Semantics : public ::testing::Test {
protected:
    OracleDb db;
};

// An empty string is NULL: decode matches it against '', nvl replaces it, and "is null" holds.
// Meanwhile '' = '' compares two NULLs, which is unknown, so no row comes back.
TEST_F(Semantics, EmptyTextIsNull) {
    EXPECT_EQ(db.value(QStringLiteral("decode('', '', 'vazio', 'cheio')")), "vazio");
    EXPECT_EQ(db.value(QStringLiteral("decode('x', '', 'vazio', 'cheio')")), "cheio");
    EXPECT_EQ(db.value(QStringLiteral("nvl('', 'outro')")), "outro");
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where '' is null")).size(), 1);
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where '' = ''")).size(), 0);
}

// With a NULL translation, the first row falls back to its text; the second keeps "Close"; the
// third has both columns NULL, so its result is NULL. The last check raises no division by zero:
// once 0 matches 0, the default 10/0 is never computed.
TEST_F(Semantics, DecodeMatchesNullAndEvaluatesOnlyTheChosenResult) {
    db.exec("create table tradutor (objeto integer, texto text, traducao text);"
            "insert into tradutor values (1, 'Salvar', null), (2, 'Fechar', 'Close'), (3, null, "
            "null);");
    EXPECT_EQ(db.rows(QStringLiteral("Select decode(traducao, '', texto, traducao) texto, objeto "
                                     "FROM TRADUTOR ORDER BY Objeto")),
              (QList<QStringList>{{"Salvar", "1"}, {"Close", "2"}, {null, "3"}}));
    EXPECT_EQ(db.value(QStringLiteral("decode(2, 1, 'um', 2, 'dois', 'outro')")), "dois");
    EXPECT_EQ(db.value(QStringLiteral("decode(9, 1, 'um', 2, 'dois', 'outro')")), "outro");
    EXPECT_EQ(db.value(QStringLiteral("decode(9, 1, 'um')")), null);
    EXPECT_EQ(db.value(QStringLiteral("decode(0, 0, 0, 10 / 0)")), "0");
}

// Unlike SQLite's ASCII case-insensitive LIKE, case matters here, accented letters included; "_"
// stands for exactly one character.
TEST_F(Semantics, LikeIsCaseSensitive) {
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

// Integer operands still give a real quotient, 3.5 rather than 3, yet a whole result prints
// without decimals. Division by zero is an ORA-01476 error, not the NULL that SQLite gives.
TEST_F(Semantics, DivisionIsReal) {
    EXPECT_EQ(db.value(QStringLiteral("7/2")), "3.5");
    EXPECT_EQ(db.value(QStringLiteral("6/3")), "2");
    EXPECT_EQ(db.value(QStringLiteral("null/2")), null);
    EXPECT_TRUE(
        db.error(QStringLiteral("select 1/0 from dual")).contains(QLatin1String("ORA-01476")));
}

// NULL counts as larger than any value: it comes last ascending and first descending unless "nulls
// first" asks otherwise. The same holds when a union is sorted by position.
TEST_F(Semantics, NullsSortAboveEveryValue) {
    db.exec("create table t (n integer, s text); insert into t values (2, 'b'), (null, 'x'), (1, "
            "'a');");
    EXPECT_EQ(db.rows(QStringLiteral("select n from t order by n")),
              (QList<QStringList>{{"1"}, {"2"}, {null}}));
    EXPECT_EQ(db.rows(QStringLiteral("select n from t order by n desc")),
              (QList<QStringList>{{null}, {"2"}, {"1"}}));
    EXPECT_EQ(db.rows(QStringLiteral("select n from t order by n nulls first")),
              (QList<QStringList>{{null}, {"1"}, {"2"}}));
    EXPECT_EQ(db.rows(QStringLiteral("select n from t union select 5 from dual order by 1 desc")),
              (QList<QStringList>{{null}, {"5"}, {"2"}, {"1"}}));
}

// NULL joins as empty text, but a concatenation that ends up empty is NULL again. Numbers become
// text in their own format: 0.5 gives ".5" and 7/2 gives "3.5".
TEST_F(Semantics, ConcatenationSkipsNull) {
    EXPECT_EQ(db.value(QStringLiteral("'a' || null || 'b'")), "ab");
    EXPECT_EQ(db.value(QStringLiteral("null || ''")), null);
    EXPECT_EQ(db.value(QStringLiteral("'v' || 0.5 || '/' || 3 || '/' || 7/2")), "v.5/3/3.5");
}

// Folding covers accented letters as well as ASCII, also when upper feeds a LIKE in a where
// clause.
TEST_F(Semantics, UpperAndLowerFoldAccentedLetters) {
    EXPECT_EQ(db.value(QStringLiteral("upper('manutenção')")), "MANUTENÇÃO");
    EXPECT_EQ(db.value(QStringLiteral("lower('AÇÃO É')")), "ação é");
    db.exec("create table cc (descricao text); insert into cc values ('Manutenção'), ('Vendas');");
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select descricao from cc where upper(descricao) like ('%NUTENÇ%')")),
              (QList<QStringList>{{"Manutenção"}}));
}

// A text compared with a DATE column is read as a date, in any letter case and with a two-digit
// year. The first sum takes the rows valued 2, 4 and 8 (14) and leaves out the 1, stamped one
// second before midnight. The range keeps only 4.
TEST_F(Semantics, DateLiteralsCompareWithDates) {
    db.exec("create table mov (datahora DATE, valor NUMBER);"
            "insert into mov values ('2007-12-30 23:59:59', 1), ('2007-12-31 00:00:00', 2),"
            " ('2008-01-15 08:00:00', 4), ('2008-02-01 00:00:00', 8);");
    EXPECT_EQ(db.rows(QStringLiteral("select sum(valor) from mov where datahora >= '31-dec-2007'")),
              (QList<QStringList>{{"14"}}));
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select sum(valor) from mov where datahora between '01-JAN-2008' and "
                  "'31-Jan-2008'")),
              (QList<QStringList>{{"4"}}));
    EXPECT_EQ(db.rows(QStringLiteral("select sum(valor) from mov where '01-feb-08' <= datahora")),
              (QList<QStringList>{{"8"}}));
    EXPECT_EQ(
        db.rows(QStringLiteral("select sum(valor) from mov where datahora < DATE '2007-12-31'")),
        (QList<QStringList>{{"1"}}));
    // Not compared with anything: the text stays text.
    EXPECT_EQ(db.value(QStringLiteral("'31-dec-2007' || ''")), "31-dec-2007");
}

// Numbers added to a date are days, so 0.5 is twelve hours. Two dates subtract to a day count: 29
// across a leap-year February, and 1.75 days truncate to 1. A number minus a date raises
// ORA-00932.
TEST_F(Semantics, DateArithmeticCountsDays) {
    EXPECT_EQ(db.value(QStringLiteral("to_date('31-dec-2007') + 1")), "2008-01-01 00:00:00");
    EXPECT_EQ(db.value(QStringLiteral("to_date('01-mar-2008') - 1")), "2008-02-29 00:00:00");
    EXPECT_EQ(db.value(QStringLiteral("to_date('01-jan-2008') + 0.5")), "2008-01-01 12:00:00");
    EXPECT_EQ(db.value(QStringLiteral("to_date('01-mar-2008') - to_date('01-feb-2008')")), "29");
    EXPECT_EQ(db.value(QStringLiteral(
                  "trunc(to_date('02-jan-2008 18', 'dd-mon-yyyy hh24') - to_date('01-jan-2008'))")),
              "1");
    EXPECT_TRUE(db.error(QStringLiteral("select 5 - sysdate from dual"))
                    .contains(QLatin1String("ORA-00932")));
    EXPECT_EQ(db.value(QStringLiteral("2 + 3 - 1")), "4");
}

// trunc drops the time part, leaving midnight of the local current date; sysdate gives the same
// value twice within one statement.
TEST_F(Semantics, SysdateIsNow) {
    const QString today =
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    EXPECT_EQ(db.value(QStringLiteral("trunc(sysdate)")), today);
    EXPECT_EQ(db.rows(QStringLiteral("select 1 from dual where sysdate = sysdate")).size(), 1);
}

} // namespace
