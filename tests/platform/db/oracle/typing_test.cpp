// An expression's type follows its operands' declared types, whatever the
// values look like: a text that reads like a date stays a text, and a
// date meets a text through the session's format, DD-MON-RR, with
// English month names.
#include "oracledb.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/readonlyscope.h"

#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// Each test gets a fresh database with one row of t: a text that reads like a date, a DATE of
// 2024-03-01 10:30, num 0.5 and cod 7.
class Typing : public ::testing::Test {
protected:
    Typing() {
        db.exec("create table t (texto VARCHAR2(20), data DATE, num NUMBER(10,2), cod "
                "NUMBER(10,0));"
                "insert into t values ('2024-01-01', '2024-03-01 10:30:00', 0.5, 7);");
    }
    // Members are initialised before the constructor body runs, so db already exists when the
    // constructor calls exec on it.
    OracleDb db;
};

// N number, T text, D date, ? only the values tell.
TEST_F(Typing, ResultTypesFollowTheDeclaredTypes) {
    // Each expected string has one letter per result column. For example, decode(cod, 7, null,
    // num) is T because its first result is a null, and a union column takes the first typed
    // SELECT, so null, :p, texto over data, num, null gives D, N, T.
    const Answer cases[] = {
        {"select nvl(texto, '2024-01-01'), nvl(num, 0), nvl(data, sysdate) from t", "TND"},
        {"select max(texto), min(data), max(num) from t", "TDN"},
        {"select case when num > 0 then texto end, case when num > 0 then null else data end "
         "from t",
         "TD"},
        {"select decode(cod, 7, texto), decode(cod, 7, null, num), decode(cod, 7, num, texto) "
         "from t",
         "TTN"},
        {"select data + 1, data - 1, data - data, trunc(data), trunc(sysdate - data) from t",
         "DDNDN"},
        {"select to_char(data), texto || data, substr(data, 1, 2), round(texto), -num from t",
         "TTTNN"},
        {"select greatest(texto, 'a'), least(data, sysdate), coalesce(null, texto), nvl2(num, "
         "data, null) from t",
         "TDTD"},
        {"select x.v, x.d from (select nvl(texto, 'z') v, data d from t) x", "TD"},
        {"select (select max(texto) from t), (select max(cod) from t) from dual", "TN"},
        // A compound's column takes the first type one of its SELECTs gives.
        {"select null, :p, texto from t union all select data, num, null from t", "DNT"},
        {"select x.v, x.w from (select null v, null w from dual union all select texto, data "
         "from t) x",
         "TD"},
        {"select t.*, texto from t", ""},
        {"select :p, null, f(texto) from t", "???"},
    };
    // Each failure carries its statement, so one broken case doesn't hide which of the others
    // pass.
    for (const Answer& a : cases)
        EXPECT_EQ(db.types(QString::fromUtf8(a.sql)), QString::fromUtf8(a.expected)) << a.sql;
}

// A text column holding '2024-01-01' is a text to every function.
TEST_F(Typing, TextThatLooksLikeADateStaysText) {
    // Every result stays text: nvl's replacement sysdate takes texto's type, greatest compares
    // '2024-01-01' with 'abc' as text, and only a numeric or date use fails; by contrast cod = ' 7
    // ' reads the padded text as the number 7.
    expectAnswers(db,
                  {
                      {"select to_char(texto) from t", "2024-01-01"},
                      {"select to_char('2024-03-01') from dual", "2024-03-01"},
                      {"select texto || 'x', length(texto) from t", "2024-01-01x|10"},
                      {"select max(texto) || '', min(texto) from t", "2024-01-01|2024-01-01"},
                      {"select case when 1 = 1 then texto end || '!' from t", "2024-01-01!"},
                      {"select nvl(texto, sysdate) from t", "2024-01-01"},
                      {"select greatest('2024-01-01', 'abc'), least('2024-01-01', 'abc') from dual",
                       "abc|2024-01-01"},
                      {"select decode('abc', '2024-01-01', 1, 0) from dual", "0"},
                      {"select decode(texto, '2024-01-01', 1, 0) from t", "1"},
                      {"select 1 from t where texto = '2024-01-01'", "1"},
                      {"select to_char(texto, '9999') from t", "ORA-01722"},
                      {"select texto + 1 from t", "ORA-01722"},
                      {"select 1 from t where texto = 5", "ORA-01722"},
                      {"select trunc(texto) from t", "ORA-01722"},
                      {"select to_date(texto) from t", "ORA-01861"},
                      {"select 1 from t where cod = ' 7 '", "1"},
                  });
}

TEST_F(Typing, DatesMeetTextThroughTheSessionFormat) {
    // The date prints as 01-MAR-24, so its length is 9, 'MAR' is at position 4 and like '2024%'
    // matches nothing; in (...) misses because the stored 10:30 isn't midnight, while trunc(data)
    // matches; data - 1 gives 29/02 10:30 because 2024 is a leap year.
    expectAnswers(
        db,
        {
            {"select to_char(data), data || 'x', upper(data) from t",
             "01-MAR-24|01-MAR-24x|01-MAR-24"},
            {"select length(data), substr(data, 4, 3), instr(data, 'MAR') from t", "9|MAR|4"},
            {"select 1 from t where data like '01-MAR%'", "1"},
            {"select 1 from t where data like '2024%'", ""},
            {"select 1 from t where trunc(data) = '01-MAR-24'", "1"},
            {"select 1 from t where data between '01-mar-24' and '02-Mar-2024'", "1"},
            {"select 1 from t where data in ('01-mar-24', '01-MAR-2024')", ""},
            {"select 1 from t where trunc(data) in ('01-mar-24', '02-mar-24')", "1"},
            {"select decode(data, '01-MAR-24', 'y', 'n') from t", "y"},
            {"select to_char(greatest(data, '01-jan-2030'), 'yyyy') from t", "2030"},
            {"select to_char(nvl(data, '01-jan-2100'), 'yyyy') from t", "2024"},
            {"select to_date('2024-03-01') from dual", "ORA-01861"},
            {"select 1 from t where data = '2024-03-01'", "ORA-01861"},
            {"select 1 from t where data = 'ontem'", "ORA-01858"},
            {"select 1 from t where data > 5", "ORA-00932"},
            {"select 1 from t where 5 < data", "ORA-00932"},
            {"select 1 from t where data in (1, 2)", "ORA-00932"},
            {"select data + data from t", "ORA-00975"},
            {"select 5 - data from t", "ORA-00932"},
            {"select data * 2 from t", "ORA-00932"},
            {"select sum(data) from t", "ORA-00932"},
            {"select nvl(data, 0) from t", "ORA-00932"},
            {"select decode(cod, 7, data, 0) from t", "ORA-00932"},
            {"select to_char(data - 1, 'dd/mm hh24:mi') from t", "29/02 10:30"},
            // CASE converts none of its results.
            {"select case when cod = 7 then data else '01-jan-24' end from t", "ORA-00932"},
            {"select case when cod = 7 then 1 else '2' end from t", "ORA-00932"},
            {"select case cod when 7 then texto when 8 then null else :p end from t", "2024-01-01"},
            // Nor does a simple CASE convert what it compares.
            {"select case data when '01-mar-24' then 1 end from t", "ORA-00932"},
            {"select case cod when '7' then 1 end from t", "ORA-00932"},
            {"select case texto when 5 then 1 end from t", "ORA-00932"},
            {"select case cod when :p then 1 when null then 2 else 0 end from t", "0"},
        });
}

// A parameter may hold a date (the engine binds dates as ISO texts) or a
// text in the session's format; it compares as the other side's type.
TEST_F(Typing, ParametersTakeTheTypeOfWhatTheyMeet) {
    // A second row with a null date, where nvl substitutes 2100; the row with a date keeps 2024.
    db.exec("insert into t (texto, data) values ('sem data', null);");
    const QString date2050 = QStringLiteral("2050-01-01 00:00:00");
    // Against an ISO parameter of 2050 only the row with the null date (2100) is greater, while
    // the 2000 text in session format lets both rows through; to_char of the bound ISO date prints
    // it in the session format, 01-JAN-50.
    const struct {
        Answer answer;
        QString parameter;
    } cases[] = {
        {{"select texto from t where nvl(data, '01-jan-2100') > :x", "sem data"}, date2050},
        {{"select texto from t where nvl(data, '01-jan-2100') > :x order by 1",
          "2024-01-01\nsem data"},
         QStringLiteral("01-jan-2000")},
        {{"select texto from t where data < :x", "2024-01-01"}, date2050},
        {{"select texto from t where data < :x", "ORA-01858"}, QStringLiteral("amanhã")},
        {{"select texto from t where texto = :x", "2024-01-01"}, QStringLiteral("2024-01-01")},
        {{"select texto from t where cod = :x", "2024-01-01"}, QStringLiteral("7")},
        {{"select to_char(:x) from dual", "01-JAN-50"}, date2050},
    };
    // The failure message shows both the statement and the bound text.
    for (const auto& c : cases)
        EXPECT_EQ(db.answer(QString::fromUtf8(c.answer.sql), {{QStringLiteral("x"), c.parameter}}),
                  QString::fromUtf8(c.answer.expected))
            << c.answer.sql << " with " << c.parameter.toStdString();
}

// The engine's fields take the adapter's types: a text stays a string
// field whatever it holds.
TEST(TypingFields, TextExpressionsAreStringFields) {
    // This goes through Connection and Query rather than the OracleDb helper, to check the field
    // types that the engine reports.
    kovrel::db::Connection c;
    c.executeScript(QStringLiteral("create table t (texto VARCHAR2(20), data DATE);"
                                   "insert into t values ('2024-01-01', '2024-03-01 00:00:00');"));
    const struct {
        const char* item;
        kovrel::db::FieldType type;
    } cases[] = {
        {"nvl(texto, '2024-01-01')", kovrel::db::FieldType::String},
        {"max(texto)", kovrel::db::FieldType::String},
        {"case when 1 = 1 then texto end", kovrel::db::FieldType::String},
        {"decode(1, 1, texto)", kovrel::db::FieldType::String},
        {"nvl(data, sysdate)", kovrel::db::FieldType::DateTime},
        {"max(data)", kovrel::db::FieldType::DateTime},
    };
    kovrel::db::Query q(&c);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.item);
        // The same Query is reused, so each case closes the previous result before taking its new
        // SQL.
        q.close();
        // Each item is wrapped as the single column of a select from t, so field 0 is the item
        // under test.
        q.setSql(QStringLiteral("select %1 from t").arg(QLatin1String(k.item)));
        q.open();
        EXPECT_EQ(q.field(0)->dataType(), k.type);
    }
}

// The query assistant runs users' statements under a read-only scope that
// refuses every table but its views: the views' declared types still type
// the statement.
TEST(TypingFields, ViewsTypeStatementsUnderAReadOnlyScope) {
    // The view v exposes t's columns with their declared types, and these have to type the
    // statement even when t itself is out of reach.
    kovrel::db::Connection c;
    c.executeScript(QStringLiteral("create table t (texto VARCHAR2(20), data DATE);"
                                   "create view v as select texto, data from t;"
                                   "insert into t values ('2024-01-01', '2024-03-01 00:00:00');"));
    kovrel::db::Query q(&c);
    q.setSql(QStringLiteral("select nvl(texto, 'x') n, to_char(texto) c, data || '' d from v"));
    // The scope is created after setSql and before open and lives until the end of the test, so
    // the open runs with only V allowed.
    kovrel::db::ReadOnlyScope scope(c, {QStringLiteral("V")});
    q.open();
    EXPECT_EQ(q.field(0)->dataType(), kovrel::db::FieldType::String);
    // to_char of the text returns it unchanged, while the date concatenated with '' prints in the
    // session format.
    EXPECT_EQ(q.field(1)->asString(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(q.field(2)->asString(), QStringLiteral("01-MAR-24"));
}

// Text literals compare blank-padded with each other; a VARCHAR2 column
// compares without padding, a CHAR column as its padded values; DECODE
// never pads.
TEST(BlankPadding, TextLiteralsComparePadded) {
    // Worked cases: literals compare padded, so 'a ' = 'a' holds and 'a' < 'a ' does not; the
    // VARCHAR2 value 'a' differs from 'a '; the CHAR(3) value is stored as 'a  ' (length 3); and
    // decode('a ', 'a', ...) gives 0 while the simple CASE gives 1.
    OracleDb db;
    db.exec("create table p (v VARCHAR2(5), c CHAR(3))");
    db.rows(QStringLiteral("insert into p values ('a', 'a')"));
    expectAnswers(db, {
                          {"select 1 from dual where 'a ' = 'a'", "1"},
                          {"select 1 from dual where 'a' = 'a  '", "1"},
                          {"select 1 from dual where 'a' <> 'a '", ""},
                          {"select 1 from dual where 'a' < 'a '", ""},
                          {"select 1 from dual where 'ab' > 'a '", "1"},
                          {"select 1 from dual where 'a ' in ('b', 'a')", "1"},
                          {"select 1 from dual where 'a' between 'a ' and 'b'", "1"},
                          {"select 1 from p where v = 'a '", ""},
                          {"select 1 from p where v = 'a'", "1"},
                          {"select 1 from p where c = 'a'", "1"},
                          {"select 1 from p where c = 'a '", "1"},
                          {"select 1 from p where c = 'a    '", "1"},
                          {"select length(c), c || '|' from p", "3|a  |"},
                          {"select decode('a ', 'a', 1, 0) from dual", "0"},
                          {"select case 'a ' when 'a' then 1 else 0 end from dual", "1"},
                          {"select case 'a' when 'b' then 1 when 'a  ' then 2 end from dual", "2"},
                          {"select case v when 'a ' then 1 else 0 end from p", "0"},
                      });
    // A bound text is a VARCHAR2: no padding against a CHAR column.
    EXPECT_EQ(db.answer(QStringLiteral("select 1 from p where c = :x"),
                        {{QStringLiteral("x"), QStringLiteral("a")}}),
              QString());
}

} // namespace
