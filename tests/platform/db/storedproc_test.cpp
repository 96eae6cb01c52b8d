/*
 * Exercises stored routines registered on a fixture database: each routine is a C++ callback that
 * reads and writes a Params set, and StoredProc finds it by name, fills its parameters, runs it
 * and copies the outputs back. The fixture adds three routines before every test. Tests call them
 * through StoredProc, from SQL in a Query, or through a database name the fixture registered. A
 * refusal raised inside a routine reaches the caller as DatabaseError with an ORA- prefixed
 * message, the failed call's writes are undone and the caller's transaction stays open. A last
 * group checks that values a routine writes natively still obey the declared column types.
 */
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
    // Runs before each test, so every test starts with the three routines on a fresh fixture.
    DbStoredProc() {
        fx->addRoutine(db::Routine::procedure(
            "T_SOMA",
            {{"XA", FieldType::Integer},
             {"XB", FieldType::Float},
             {"XACUM", FieldType::Float, ParamDirection::InputOutput},
             {"XTEXTO", FieldType::String, ParamDirection::Output}},
            [](db::Connection&, db::Params& p) {
                // With XA 2 and XB 0.5 the sum is 2.5; the integer is widened to double before the
                // addition.
                const double sum = p.paramByName("XA").asInteger() + p.paramByName("XB").asFloat();
                // XACUM is in/out: the value set before the call is read, increased by the sum and
                // written back, so repeated calls accumulate.
                p.paramByName("XACUM").setAsFloat(p.paramByName("XACUM").asFloat() + sum);
                // XTEXTO is output only and records whether XB arrived as NULL, which lets a test
                // see how an empty string was passed in.
                p.paramByName("XTEXTO").setAsString(p.paramByName("XB").isNull() ? "sem B"
                                                                                 : "com B");
            }));
        // A function returns its value in a parameter named Result, which comes from the Float
        // return type and is not listed among the inputs.
        fx->addRoutine(db::Routine::function("T_DOBRO", {{"XVALOR", FieldType::Float}},
                                             FieldType::Float, [](db::Connection&, db::Params& p) {
                                                 // Leaving Result unset is how the function returns
                                                 // NULL; the SQL test reads it back as a null field.
                                                 if (p.paramByName("XVALOR").isNull())
                                                     return; // NULL in, NULL out
                                                 p.paramByName("Result").setAsFloat(
                                                     2 * p.paramByName("XVALOR").asFloat());
                                             }));
        // Writes a row before it decides to refuse, so a test can check that the refusal also
        // takes that row away.
        fx->addRoutine(db::Routine::procedure(
            "T_GRAVA_E_RECUSA", {{"XCOD", FieldType::Integer}},
            [](db::Connection& c, db::Params& p) {
                // The query runs on the connection the call was given, inside whatever transaction
                // the caller holds.
                db::Query q(&c);
                q.setSql("insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (:x, 'Nova')");
                q.paramByName("x").setAsInteger(p.paramByName("XCOD").asInteger());
                q.execSQL();
                // Only negative codes are refused, and only after the insert has already run.
                if (p.paramByName("XCOD").asInteger() < 0)
                    db::raiseApplicationError(-20105, "Código de empresa inválido.");
            }));
    }

    // Used directly to seed and count rows and to reach the connection, and through -> to register
    // routines and control transactions.
    FixtureDb fx;
};

} // namespace

// Routine and parameter names match in any case: "t_soma" finds T_SOMA and "xacum" finds XACUM.
TEST_F(DbStoredProc, InOutAndInOutParameters) {
    db::StoredProc sp(&fx.connection(), "t_soma");
    ASSERT_EQ(sp.params().count(), 4);
    EXPECT_EQ(sp.paramByName("xacum").direction(), ParamDirection::InputOutput);
    sp.paramByName("XA").setAsInteger(2);
    sp.paramByName("XB").setAsFloat(0.5);
    sp.paramByName("XACUM").setAsFloat(10);
    sp.execProc();
    // 10 + (2 + 0.5) = 12.5.
    EXPECT_DOUBLE_EQ(sp.paramByName("XACUM").asFloat(), 12.5);
    EXPECT_EQ(sp.paramByName("XTEXTO").asString(), "com B");
    // 12.5 + 2.5 = 15.0, because XACUM kept the output of the first call as the input of the next.
    sp.execProc(); // the in/out value feeds the next call
    EXPECT_DOUBLE_EQ(sp.paramByName("XACUM").asFloat(), 15.0);

    // The empty text reaches the routine as NULL, so XTEXTO becomes "sem B".
    sp.paramByName("XB").setAsString(""); // '' is NULL to the routine
    sp.execProc();
    EXPECT_EQ(sp.paramByName("XTEXTO").asString(), "sem B");
}

// open turns only the output and in/out parameters into fields of a single record: two fields
// here, not four.
TEST_F(DbStoredProc, OpenShowsTheOutputsAsOneRecord) {
    db::StoredProc sp(&fx.connection(), "T_SOMA");
    sp.paramByName("XA").setAsInteger(1);
    sp.paramByName("XB").setAsFloat(1);
    sp.paramByName("XACUM").setAsFloat(0);
    sp.open();
    EXPECT_EQ(sp.recordCount(), 1);
    ASSERT_EQ(sp.fieldCount(), 2);
    // 0 + (1 + 1) = 2.
    EXPECT_EQ(sp.fieldByName("XACUM")->asFloat(), 2.0);
    EXPECT_EQ(sp.fieldByName("XTEXTO")->asString(), "com B");
}

TEST_F(DbStoredProc, FunctionReturnsResultAndIsCallableInSql) {
    db::StoredProc fn(&fx.connection(), "T_DOBRO");
    fn.paramByName("XVALOR").setAsFloat(21);
    fn.execProc();
    // 2 * 21 = 42.
    EXPECT_EQ(fn.paramByName("Result").asFloat(), 42.0);

    fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, {{1, "A"}, {2, "B"}});
    db::Query q(&fx.connection());
    // The function can be called from a select under any case, and its NULL argument goes through
    // the early return.
    q.setSql("select t_dobro(CODEMPRESA) as D, T_DOBRO(null) as N from EMPRESA order by 1");
    q.open();
    EXPECT_EQ(q.fieldByName("D")->asFloat(), 2.0);
    EXPECT_TRUE(q.fieldByName("N")->isNull());
    // Rows are ordered by the first column, so the last row comes from CODEMPRESA 2 and doubles to
    // 4.
    q.last();
    EXPECT_EQ(q.fieldByName("D")->asFloat(), 4.0);
}

TEST_F(DbStoredProc, RefusalKeepsOracleTextAndUndoesTheCallsWrites) {
    db::StoredProc sp(&fx.connection(), "T_GRAVA_E_RECUSA");
    // The transaction is opened before both calls so the test can see that the refusal leaves it
    // open.
    fx->startTransaction();
    sp.paramByName("XCOD").setAsInteger(1);
    // Succeeds and leaves one row with code 1.
    sp.execProc();
    // A negative code makes the routine insert and then refuse.
    sp.paramByName("XCOD").setAsInteger(-1);
    try {
        sp.execProc();
        FAIL() << "refusal not raised";
    } catch (const db::DatabaseError& e) {
        // The caller gets "ORA-" and the number without its sign, followed by the routine's
        // message.
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20105: Código de empresa inválido."));
    }
    // The failed call wrote nothing; the transaction and the earlier call's row remain.
    EXPECT_TRUE(fx->inTransaction());
    // One row: the failed call's own insert was undone and the earlier row stayed.
    EXPECT_EQ(fx.count("EMPRESA"), 1);
    fx->commit();
    // Commit keeps the row written by the successful call.
    EXPECT_EQ(fx.count("EMPRESA"), 1);
}

TEST_F(DbStoredProc, RefusalInsideSqlReachesTheCaller) {
    fx->addRoutine(db::Routine::function(
        "T_RECUSA", {{"X", FieldType::Integer}}, FieldType::Integer,
        [](db::Connection&, db::Params&) { db::raiseApplicationError(-20001, "Recusado."); }));
    db::Query q(&fx.connection());
    // A refusal raised while the select evaluates a function is thrown from open; it does not come
    // back as a NULL value.
    q.setSql("select T_RECUSA(1) from DUAL");
    try {
        q.open();
        FAIL() << "refusal not raised";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-20001: Recusado."));
    }
}

TEST_F(DbStoredProc, UnknownRoutineIsAnError) {
    // An unknown name does not fail at construction; the error comes when the parameters are first
    // needed or when the call runs.
    db::StoredProc sp(&fx.connection(), "NAO_EXISTE");
    EXPECT_THROW(sp.params(), db::DatabaseError);
    EXPECT_THROW(sp.execProc(), db::DatabaseError);
}

TEST_F(DbStoredProc, FoundByDatabaseName) {
    fx.registerAs("vedezu");
    // Default-constructed: the connection is found through the name the fixture registered, which
    // is set before the routine name.
    db::StoredProc sp;
    sp.setDatabaseName("vedezu");
    sp.setStoredProcName("T_DOBRO");
    sp.paramByName("XVALOR").setAsFloat(1.25);
    sp.execProc();
    // 2 * 1.25 = 2.5.
    EXPECT_EQ(sp.paramByName("Result").asFloat(), 2.5);
}

TEST(DbErpRoutines, RegistraLogWritesTheActionLog) {
    FixtureDb fx;
    // One second back, so a stamp stored to whole seconds still does not compare as earlier than
    // the call.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // REGISTRA_LOG is present on a plain fixture without addRoutine and inserts one LOGACAO row
    // with the user, the action and the current time.
    db::StoredProc sp(&fx.connection(), "REGISTRA_LOG");
    sp.paramByName("XCODUSUARIO").setAsInteger(7);
    sp.paramByName("XACAO").setAsString("Acessou relatório /tmp/consultas/vendas.sql");
    sp.execProc();
    const auto rows = fx.select("select CODUSUARIO, ACAO, DATAHORA from LOGACAO");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 7);
    EXPECT_EQ(rows[0][1].toString(), "Acessou relatório /tmp/consultas/vendas.sql");
    // The stamp is read as text and parsed by the test support.
    const QDateTime stamped = kovrel::testing::dateTime(rows[0][2].toString());
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime());
}

namespace {

// A routine writing natively, past the adapter: what it wrote must still
// be what the declared types hold.
struct NativeWrite {
    // The TIPOS column the routine writes.
    const char* column;
    QVariant value;
    const char* stored; // as read back, or the Oracle code of the refusal
};

// Builds a fresh fixture whose table TIPOS holds row 0 with VALOR 1, registers a routine that
// writes one value into one column, calls it, and returns either the value read back as text or
// the first nine characters of the refusal, which are "ORA-" and five digits.
QString writtenByRoutine(const NativeWrite& w, bool update) {
    FixtureDb fx;
    fx->executeScript("create table TIPOS (ID INTEGER, VALOR NUMBER(15,2), QTDE NUMBER(5), "
                      "PRECO NUMBER, CODIGO VARCHAR2(5), SIGLA CHAR(2), OBS LONG);"
                      "insert into TIPOS (ID, VALOR) values (0, 1)");
    const QString column = QString::fromLatin1(w.column);
    // XVALOR is declared Unknown so the value reaches the routine with its own type, unconverted.
    fx->addRoutine(db::Routine::procedure(
        "T_GRAVA_NATIVO", {{"XVALOR", FieldType::Unknown}}, [&](db::Connection& c, db::Params& p) {
            db::Query q(&c);
            // The SQLite dialect sends the statement as written, past the adapter's translation,
            // so any limit must come from the column's declared type.
            q.setDialect(db::SqlDialect::Sqlite);
            // An update rewrites row 0; an insert adds row 1.
            q.setSql(update
                         ? QStringLiteral("update TIPOS set %1 = :v where ID = 0").arg(column)
                         : QStringLiteral("insert into TIPOS (ID, %1) values (1, :v)").arg(column));
            q.paramByName("v").setValue(p.paramByName("XVALOR").value());
            q.execSQL();
        }));
    db::StoredProc sp(&fx.connection(), "T_GRAVA_NATIVO");
    sp.paramByName("XVALOR").setValue(w.value);
    try {
        sp.execProc();
    } catch (const db::DatabaseError& e) {
        // Refused: nothing of the call stays.
        EXPECT_EQ(fx.count("TIPOS"), 1) << w.column;
        // After a refused update, row 0 must still hold VALOR 1.
        db::Query q(&fx.connection());
        q.setSql("select VALOR from TIPOS where ID = 0");
        q.open();
        EXPECT_EQ(q.fieldByName("VALOR")->asFloat(), 1.0) << w.column;
        return e.message().left(9);
    }
    db::Query q(&fx.connection());
    // Reads row 0 after an update and row 1 after an insert.
    q.setSql(QStringLiteral("select %1 from TIPOS where ID = %2").arg(column).arg(update ? 0 : 1));
    q.open();
    // The text form uses a comma as decimal separator, which is how the expected values are
    // written.
    return q.field(0)->asString();
}

} // namespace

TEST(RoutineWrites, HoldOnlyWhatTheDeclaredTypesHold) {
    const std::string longo(4000, 'x');
    // VALOR keeps two decimals, 1.005 becoming "1,01"; QTDE rounds 12.5 to 13; values beyond a
    // column's digits, texts that are not numbers (even "1,5") and texts longer than the declared
    // length are refused with a code; five accented characters fit CODIGO, so its limit counts
    // characters.
    const NativeWrite cases[] = {
        {"VALOR", 1.005, "1,01"},
        {"VALOR", 2.344, "2,34"},
        {"VALOR", 9999999999999.99, "9999999999999,99"},
        {"VALOR", 9.5e21, "ORA-01438"},
        {"VALOR", QStringLiteral("abc"), "ORA-01722"},
        {"QTDE", 12.5, "13"},
        {"QTDE", 123456, "ORA-01438"},
        {"PRECO", 0.125, "0,125"},
        {"PRECO", QStringLiteral("1,5"), "ORA-01722"},
        {"CODIGO", QStringLiteral("ABCDE"), "ABCDE"},
        {"CODIGO", QStringLiteral("ABCDEF"), "ORA-12899"},
        {"CODIGO", QStringLiteral("çãõéí"), "çãõéí"},
        {"SIGLA", QStringLiteral("ABC"), "ORA-12899"},
        {"OBS", QString::fromStdString(longo), longo.c_str()}, // a long text has no limit
    };
    // Each case runs as an insert and as an update, since both paths must enforce the same limits.
    for (const bool update : {false, true})
        for (const NativeWrite& w : cases)
            EXPECT_EQ(writtenByRoutine(w, update), QString::fromUtf8(w.stored))
                << w.column << " " << w.value.toString().left(20).toStdString()
                << (update ? " update" : " insert");
}
