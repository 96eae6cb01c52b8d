#include "db/common/errors.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using namespace kovrel;
using db::FieldType;
using db::ParamDirection;
using kovrel::testing::FixtureDb;

namespace {

// Test routines: a procedure with in, out and in/out parameters that
// writes a row, a function, and a refusal.
class DbStoredProc : public ::testing::Test {
protected:
    DbStoredProc() {
        fx->addRoutine(db::Routine::procedure(
            "T_SOMA",
            {{"XA", FieldType::Integer},
             {"XB", FieldType::Float},
             {"XACUM", FieldType::Float, ParamDirection::InputOutput},
             {"XTEXTO", FieldType::String, ParamDirection::Output}},
            [](db::Connection&, db::Params& p) {
                const double sum = p.paramByName("XA").asInteger() + p.paramByName("XB").asFloat();
                p.paramByName("XACUM").setAsFloat(p.paramByName("XACUM").asFloat() + sum);
                p.paramByName("XTEXTO").setAsString(p.paramByName("XB").isNull() ? "sem B"
                                                                                 : "com B");
            }));
        fx->addRoutine(db::Routine::function("T_DOBRO", {{"XVALOR", FieldType::Float}},
                                             FieldType::Float, [](db::Connection&, db::Params& p) {
                                                 if (p.paramByName("XVALOR").isNull())
                                                     return; // NULL in, NULL out
                                                 p.paramByName("Result").setAsFloat(
                                                     2 * p.paramByName("XVALOR").asFloat());
                                             }));
        fx->addRoutine(db::Routine::procedure(
            "T_GRAVA_E_RECUSA", {{"XCOD", FieldType::Integer}},
            [](db::Connection& c, db::Params& p) {
                db::Query q(&c);
                q.setSql("insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (:x, 'Nova')");
                q.paramByName("x").setAsInteger(p.paramByName("XCOD").asInteger());
                q.execSQL();
                if (p.paramByName("XCOD").asInteger() < 0)
                    db::raiseApplicationError(-20105, "Código de empresa inválido.");
            }));
    }

    FixtureDb fx;
};

} // namespace

TEST_F(DbStoredProc, InOutAndInOutParameters) {
    db::StoredProc sp(&fx.connection(), "t_soma");
    ASSERT_EQ(sp.params().count(), 4);
    EXPECT_EQ(sp.paramByName("xacum").direction(), ParamDirection::InputOutput);
    sp.paramByName("XA").setAsInteger(2);
    sp.paramByName("XB").setAsFloat(0.5);
    sp.paramByName("XACUM").setAsFloat(10);
    sp.execProc();
    EXPECT_DOUBLE_EQ(sp.paramByName("XACUM").asFloat(), 12.5);
    EXPECT_EQ(sp.paramByName("XTEXTO").asString(), "com B");
    sp.execProc(); // the in/out value feeds the next call
    EXPECT_DOUBLE_EQ(sp.paramByName("XACUM").asFloat(), 15.0);

    sp.paramByName("XB").setAsString(""); // '' is NULL to the routine
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XTEXTO").asString(), "sem B");
}

TEST_F(DbStoredProc, OpenShowsTheOutputsAsOneRecord) {
    db::StoredProc sp(&fx.connection(), "T_SOMA");
    sp.paramByName("XA").setAsInteger(1);
    sp.paramByName("XB").setAsFloat(1);
    sp.paramByName("XACUM").setAsFloat(0);
    sp.open();
    EXPECT_EQ(sp.recordCount(), 1);
    ASSERT_EQ(sp.fieldCount(), 2);
    EXPECT_EQ(sp.fieldByName("XACUM")->asFloat(), 2.0);
    EXPECT_EQ(sp.fieldByName("XTEXTO")->asString(), "com B");
}

TEST_F(DbStoredProc, FunctionReturnsResultAndIsCallableInSql) {
    db::StoredProc fn(&fx.connection(), "T_DOBRO");
    fn.paramByName("XVALOR").setAsFloat(21);
    fn.execProc();
    EXPECT_EQ(fn.paramByName("Result").asFloat(), 42.0);

    fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, {{1, "A"}, {2, "B"}});
    db::Query q(&fx.connection());
    q.setSql("select t_dobro(CODEMPRESA) as D, T_DOBRO(null) as N from EMPRESA order by 1");
    q.open();
    EXPECT_EQ(q.fieldByName("D")->asFloat(), 2.0);
    EXPECT_TRUE(q.fieldByName("N")->isNull());
    q.last();
    EXPECT_EQ(q.fieldByName("D")->asFloat(), 4.0);
}

TEST_F(DbStoredProc, RefusalKeepsOracleTextAndUndoesTheCallsWrites) {
    db::StoredProc sp(&fx.connection(), "T_GRAVA_E_RECUSA");
    fx->startTransaction();
    sp.paramByName("XCOD").setAsInteger(1);
    sp.execProc();
    sp.paramByName("XCOD").setAsInteger(-1);
    try {
        sp.execProc();
        FAIL() << "refusal not raised";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20105: Código de empresa inválido."));
    }
    // The failed call wrote nothing; the transaction and the earlier call's row remain.
    EXPECT_TRUE(fx->inTransaction());
    EXPECT_EQ(fx.count("EMPRESA"), 1);
    fx->commit();
    EXPECT_EQ(fx.count("EMPRESA"), 1);
}

TEST_F(DbStoredProc, RefusalInsideSqlReachesTheCaller) {
    fx->addRoutine(db::Routine::function(
        "T_RECUSA", {{"X", FieldType::Integer}}, FieldType::Integer,
        [](db::Connection&, db::Params&) { db::raiseApplicationError(-20001, "Recusado."); }));
    db::Query q(&fx.connection());
    q.setSql("select T_RECUSA(1) from DUAL");
    try {
        q.open();
        FAIL() << "refusal not raised";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20001: Recusado."));
    }
}

TEST_F(DbStoredProc, UnknownRoutineIsAnError) {
    db::StoredProc sp(&fx.connection(), "NAO_EXISTE");
    EXPECT_THROW(sp.params(), db::DatabaseError);
    EXPECT_THROW(sp.execProc(), db::DatabaseError);
}

TEST_F(DbStoredProc, FoundByDatabaseName) {
    fx.registerAs("vedezu");
    db::StoredProc sp;
    sp.setDatabaseName("vedezu");
    sp.setStoredProcName("T_DOBRO");
    sp.paramByName("XVALOR").setAsFloat(1.25);
    sp.execProc();
    EXPECT_EQ(sp.paramByName("Result").asFloat(), 2.5);
}

TEST(DbErpRoutines, RegistraLogWritesTheActionLog) {
    FixtureDb fx;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    db::StoredProc sp(&fx.connection(), "REGISTRA_LOG");
    sp.paramByName("XCODUSUARIO").setAsInteger(7);
    sp.paramByName("XACAO").setAsString("Acessou relatório /tmp/consultas/vendas.sql");
    sp.execProc();
    const auto rows = fx.select("select CODUSUARIO, ACAO, DATAHORA from LOGACAO");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 7);
    EXPECT_EQ(rows[0][1].toString(), "Acessou relatório /tmp/consultas/vendas.sql");
    const QDateTime stamped = kovrel::testing::dateTime(rows[0][2].toString());
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime());
}
