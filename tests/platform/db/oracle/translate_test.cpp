// What translate() promises about a statement as a whole: parameters,
// one statement per call, result names, and refusing what it cannot
// translate faithfully.
#include "db/common/errors.h"
#include "db/oracle/adapter.h"
#include "oracledb.h"

#include <gtest/gtest.h>

using namespace kovrel;
using kovrel::db::oracle::translate;

namespace {

// The parameter list is deduplicated without regard to case and uppercased in order of first
// appearance, so :xLimInf, :xliminf and :XLIMINF all fold into XLIMINF, followed by XLIMSUP; the
// colon in 'hh24:mi' sits inside a string literal and never becomes a parameter.
TEST(Translate, ListsEachParameterOnceInUpperCase) {
    const auto t = translate(QStringLiteral("select :xLimInf, to_char(sysdate, 'hh24:mi') from "
                                            "dual where :xliminf < :xLimSup and :XLIMINF > 0"));
    EXPECT_EQ(t.parameters, (QStringList{QStringLiteral("XLIMINF"), QStringLiteral("XLIMSUP")}));
    // The markers are rewritten out of the SQL text, so the original spelling must no longer
    // appear in it.
    EXPECT_FALSE(t.sql.contains(QLatin1String(":xLimInf")));
    EXPECT_FALSE(t.sql.contains(QLatin1String(":MI"))); // the colon inside the format is text
}

TEST(Translate, RepeatedParameterTakesOneValue) {
    oracletest::OracleDb db;
    db.exec("create table t (a integer); insert into t values (1), (2), (3);");
    // Both spellings of the same parameter take the single value bound to XA, so the condition
    // becomes a >= 2 and a <= 3 and leaves rows 2 and 3.
    const auto rows =
        db.rows(QStringLiteral("select a from t where a >= :xA and a <= :xa + 1 order by a"),
                {{QStringLiteral("XA"), 2}});
    EXPECT_EQ(rows, (QList<QStringList>{{"2"}, {"3"}}));
}

TEST(Translate, RefusesASecondStatementAfterSemicolon) {
    oracletest::OracleDb db;
    db.exec("create table t (a integer); insert into t values (1);");
    const QString sql = QStringLiteral("select a from t; delete from t");
    // The UnsupportedSqlError handler comes first so that an error of that type is reported as its
    // own failure rather than reaching the DatabaseError check below.
    try {
        translate(sql);
        FAIL() << "no error";
    } catch (const db::UnsupportedSqlError&) {
        FAIL() << "a second statement is an error of the statement, not a missing feature";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ORA-00911"))) << e.message().toStdString();
    }
    // The delete after the semicolon never ran, so the one inserted row is still there.
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from t")), (QList<QStringList>{{"1"}}));
    // A lone ';' at the end ends the one statement.
    EXPECT_EQ(db.rows(QStringLiteral("select a from t ; ")), (QList<QStringList>{{"1"}}));
}

TEST(Translate, ResultNamesAreOracles) {
    oracletest::OracleDb db;
    db.exec("create table t (a integer, \"Mixed\" text);");
    // Unquoted names come back uppercased (a and t.a both give A, Bee gives BEE), quoted names
    // keep their case, and expressions are named by their uppercased text without spaces, so
    // nvl(a, 0) becomes NVL(A,0).
    EXPECT_EQ(db.columns(QStringLiteral("select a, t.a, a as Bee, a \"Quoted\", \"Mixed\", nvl(a, "
                                        "0), count(*), sysdate from t group by a, \"Mixed\"")),
              (QStringList{"A", "A", "BEE", "Quoted", "Mixed", "NVL(A,0)", "COUNT(*)", "SYSDATE"}));
}

// One construct the translator must refuse, paired with text that the refusal message has to
// contain.
struct RefusalCase {
    const char* sql;
    const char* named; // the construct the message names
};

class Unsupported : public ::testing::TestWithParam<RefusalCase> {};

// An exception of any other type leaves this handler, and gtest reports it as a failure; only an
// UnsupportedSqlError naming the construct passes.
TEST_P(Unsupported, IsRefusedByName) {
    const RefusalCase& c = GetParam();
    try {
        translate(QString::fromUtf8(c.sql));
        FAIL() << "translated: " << c.sql;
    } catch (const db::UnsupportedSqlError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
    }
}

// The expected text shows how each construct is named: keywords and functions are uppercase, while
// the sequence and package names keep their lowercase spelling from the statement.
INSTANTIATE_TEST_SUITE_P(
    Constructs, Unsupported,
    ::testing::Values(RefusalCase{"select a from t where rownum < 2", "ROWNUM"},
                      RefusalCase{"select a from t connect by prior a = b", "CONNECT BY"},
                      RefusalCase{"select lpad(a, 5) from t", "LPAD"},
                      RefusalCase{"select seq_oc.nextval from dual", "seq_oc.nextval"},
                      RefusalCase{"select a from t for update", "FOR UPDATE"},
                      RefusalCase{"merge into t using u on (1 = 1)", "MERGE"},
                      RefusalCase{"select pkg.f(a) from t", "pkg.f"},
                      RefusalCase{"select trim(leading '0' from a) from t", "TRIM"},
                      RefusalCase{"select cast(a as varchar2(10)) from t", "CAST"},
                      RefusalCase{"select a from t where a > all (select b from u)", "ALL"},
                      RefusalCase{"select rank() over (order by a) from t", "RANK"},
                      RefusalCase{"select a from t where (a, b) in (select c, d from u)", "lista"},
                      RefusalCase{"select user from dual", "USER"}));

// Malformed statements, the empty one and nvl with a single argument must fail as DatabaseError
// carrying an ORA- number and never as UnsupportedSqlError; ADD_FAILURE lets the loop go on
// through every statement.
TEST(Translate, SyntaxErrorsAreDatabaseErrors) {
    for (const char* sql : {"select from t", "select a from t where", "select (a from t",
                            "select a b c from t", "", "select nvl(a) from t"}) {
        try {
            translate(QString::fromUtf8(sql));
            ADD_FAILURE() << "translated: " << sql;
        } catch (const db::UnsupportedSqlError& e) {
            ADD_FAILURE() << sql << " called unsupported: " << e.message().toStdString();
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-"))) << e.message().toStdString();
        }
    }
}

// Worked results: the parenthesised union gives {1,2} plus {3}, which descends to 3,2,1; t minus
// {1,3} leaves 2; max over the inline view's a < 3 is 2; and (3 - 1) * 2 gives 4.
TEST(Translate, ParenthesisedQueriesKeepTheirColumns) {
    oracletest::OracleDb db;
    db.exec("create table t (a NUMBER(10,0)); insert into t values (2), (1), (3);");
    EXPECT_EQ(db.rows(QStringLiteral(
                  "((select a from t where a < 3) union (select 3 from dual)) order by a desc")),
              (QList<QStringList>{{"3"}, {"2"}, {"1"}}));
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select a from t minus (select 1 from dual union select 3 from dual)")),
              (QList<QStringList>{{"2"}}));
    EXPECT_EQ(
        db.rows(QStringLiteral("select max(a) from (select a from t order by a) where a < 3")),
        (QList<QStringList>{{"2"}}));
    EXPECT_EQ(db.rows(QStringLiteral(
                  "select ((select max(a) from t) - (select min(a) from t)) * 2 from dual")),
              (QList<QStringList>{{"4"}}));
    // The engine types fields from the declared types SQLite reports.
    EXPECT_EQ(
        db.declaredTypes(QStringLiteral("(select a from t union select 0 from dual) order by a")),
        QStringList{"NUMBER(10,0)"});
}

// The bound xNum of 7 is concatenated into 'Pedido 7', sysdate fills data, and the empty string
// literal is stored as a null, which the select reads back as oracletest::null.
TEST(Translate, DmlStatementsRunWithOracleRules) {
    oracletest::OracleDb db;
    db.exec("create table oc_followup (codoc integer, descricao text, data text, obs text);");
    db.rows(QStringLiteral("insert into oc_followup (codoc, descricao, data, obs) "
                           "values (7, 'Pedido ' || :xNum, sysdate, '')"),
            {{QStringLiteral("xNum"), 7}});
    db.rows(
        QStringLiteral("update oc_followup f set descricao = upper(descricao) where f.codoc = 7"));
    EXPECT_EQ(
        db.rows(QStringLiteral("select descricao, obs from oc_followup where data is not null")),
        (QList<QStringList>{{"PEDIDO 7", oracletest::null}}));
    // This is Oracle's DELETE without the FROM keyword; the count of 0 afterwards shows that it
    // removed the row.
    db.rows(QStringLiteral("delete oc_followup where codoc = 7"));
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from oc_followup")),
              (QList<QStringList>{{"0"}}));
}

} // namespace
