// INSERT and UPDATE store each value as its column's declared type does
// in Oracle: converted from text (and bound parameters), rounded to the
// scale, refused with Oracle's error where Oracle refuses it.
#include "oracledb.h"

#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// One column per declared type under test; neg has a negative scale, so it rounds to hundreds.
const char* const columns =
    "create table w (num NUMBER, dec2 NUMBER(15,2), int10 NUMBER(10,0), prec5 NUMBER(5), "
    "small NUMBER(5,2), s4 NUMBER(4,4), int38 INTEGER, flt FLOAT, neg NUMBER(7,-2), txt "
    "VARCHAR2(10), chr CHAR(3), "
    "dat DATE, "
    "memo LONG)";

// One insert case: the target column, the value expression as written in the SQL, and what reading
// back must show.
struct Write {
    const char* column;
    const char* value;  // as written in the statement
    const char* stored; // read back, or the error
};

// One value written into one column of a fresh table, read back.
QString written(const Write& w, const QVariantMap& params = {}) {
    // A fresh table for every case keeps the cases from seeing each other's rows; an insert error
    // is returned as it stands, otherwise the single stored value comes back as text.
    OracleDb db;
    db.exec(columns);
    const QString error = db.answer(QStringLiteral("insert into w (%1) values (%2)")
                                        .arg(QLatin1String(w.column), QString::fromUtf8(w.value)),
                                    params);
    if (!error.isEmpty())
        return error;
    return db.answer(QStringLiteral("select %1 from w").arg(QLatin1String(w.column)));
}

TEST(Writes, ValuesAreStoredAsTheColumnDeclares) {
    // Worked numbers: NUMBER(15,2) allows 13 integer digits, so 10000000000000 (14 digits) fails;
    // NUMBER(5,2) rounds 999.995 up to 1000.00, which needs 4 integer digits, and fails;
    // NUMBER(4,4) rounds 0.12345 to 0.1235 but refuses 1; neg turns 12345 into 12300 and 12350
    // into 12400.
    const Write cases[] = {
        // NUMBER(p,s) rounds half away from zero, then checks the digits.
        {"dec2", "1.235", "1.24"},
        {"dec2", "-1.235", "-1.24"},
        {"dec2", "1.234", "1.23"},
        {"dec2", "'1.235'", "1.24"},
        {"dec2", "' 12 '", "12"},
        {"dec2", "'1,5'", "ORA-01722"},
        {"dec2", "'abc'", "ORA-01722"},
        {"dec2", "9999999999999.99", "9999999999999.99"},
        {"dec2", "10000000000000", "ORA-01438"},
        {"small", "999.994", "999.99"},
        {"small", "999.995", "ORA-01438"},
        {"small", "-999.995", "ORA-01438"},
        {"small", "0.005", "0.01"},
        {"int10", "12.5", "13"},
        {"int10", "-12.5", "-13"},
        {"int10", "12.4", "12"},
        {"prec5", "99999.4", "99999"},
        {"prec5", "99999.5", "ORA-01438"},
        {"prec5", "123456", "ORA-01438"},
        {"int38", "2.5", "3"},
        {"neg", "12345", "12300"},
        {"neg", "12350", "12400"},
        {"num", "'1e3'", "1000"},
        {"num", "1.235", "1.235"},
        {"num", "sysdate", "ORA-00932"},
        {"flt", "1.235", "1.235"},
        // VARCHAR2(n) and CHAR(n): n characters at most; numbers and dates
        // written as Oracle writes them.
        {"txt", "'abcdefghij'", "abcdefghij"},
        {"txt", "'abcdefghijk'", "ORA-12899"},
        {"txt", "'açãoéíóúç'", "açãoéíóúç"},
        {"txt", "12.5", "12.5"},
        {"txt", "0.5", ".5"},
        {"txt", "-0.25", "-.25"},
        {"txt", "to_date('05-mar-2024')", "05-MAR-24"},
        {"chr", "'a'", "a  "},
        {"chr", "'ab '", "ab "},
        {"chr", "'abcd'", "ORA-12899"},
        // DATE reads texts in the session's format, DD-MON-RR.
        {"dat", "'05-mar-2024'", "2024-03-05 00:00:00"},
        {"dat", "'5-MAR-24'", "2024-03-05 00:00:00"},
        {"dat", "'abc'", "ORA-01858"},
        {"dat", "'2024-03-05'", "ORA-01861"},
        {"dat", "'31-feb-2024'", "ORA-01839"},
        {"dat", "'05-xyz-2024'", "ORA-01843"},
        {"dat", "5", "ORA-00932"},
        {"dat", "to_date('05/03/2024 14:30', 'dd/mm/yyyy hh24:mi')", "2024-03-05 14:30:00"},
        {"memo", "12.5", "12.5"},
        {"memo", "to_date('05-mar-2024')", "05-MAR-24"},
        {"chr", "5", "5  "},
        {"flt", "'1,5'", "ORA-01722"},
        {"int38", "'abc'", "ORA-01722"},
        {"neg", "'12345'", "12300"},
        {"s4", "0.12345", "0.1235"},
        {"s4", "1", "ORA-01438"},
        {"dat", "'01-jan-49'", "2049-01-01 00:00:00"},
        {"dat", "'01-JAN-50'", "1950-01-01 00:00:00"},
        {"dat", "'01-mar-2024 10:00'", "ORA-01830"},
        {"memo", "''", "<null>"},
        {"num", "null", "<null>"},
    };
    // The column and the value written label each failure.
    for (const Write& w : cases)
        EXPECT_EQ(written(w), QString::fromUtf8(w.stored)) << w.column << " <- " << w.value;
}

// Bound values follow the same rules as literals: the double 12.5 rounds to 13 in int10, the text
// 05-mar-2024 is read in the session format, and the number 7 is stored in txt as 7.
TEST(Writes, BoundParametersAreConvertedToo) {
    const struct {
        Write write;
        QVariant parameter;
    } cases[] = {
        {{"dec2", ":x", "1.24"}, 1.235},
        {{"dec2", ":x", "1.24"}, QStringLiteral("1.235")},
        {{"dec2", ":x", "ORA-01722"}, QStringLiteral("1,5")},
        {{"int10", ":x", "13"}, 12.5},
        // The engine binds dates as ISO texts.
        {{"dat", ":x", "2024-03-05 10:00:00"}, QStringLiteral("2024-03-05 10:00:00")},
        {{"dat", ":x", "2024-03-05 00:00:00"}, QStringLiteral("05-mar-2024")},
        {{"dat", ":x", "ORA-01858"}, QStringLiteral("março")},
        {{"dat", ":x", "ORA-00932"}, 5},
        {{"txt", ":x", "7"}, 7},
        {{"txt", ":x", "ORA-12899"}, QStringLiteral("abcdefghijk")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.write, {{QStringLiteral("x"), c.parameter}}),
                  QString::fromUtf8(c.write.stored))
            << c.write.column << " <- " << c.parameter.toString().toStdString();
}

TEST(Writes, TheLengthErrorNamesTheColumnAndTheSizes) {
    OracleDb db;
    db.exec(columns);
    // The full message names table and column in uppercase and quoted, with the actual length 11
    // and the maximum 10.
    EXPECT_TRUE(db.error(QStringLiteral("insert into w (txt) values ('abcdefghijk')"))
                    .contains(QLatin1String(
                        "ORA-12899: value too large for column \"W\".\"TXT\" (actual: 11, "
                        "maximum: 10)")));
}

// The cases share one database and run in order, each seeing the rows left by the ones before it;
// a failing UPDATE leaves txt as x and dat empty, which shows the whole statement was rejected.
TEST(Writes, UpdateAndInsertSelectConvertEachValue) {
    OracleDb db;
    db.exec(columns);
    db.exec("create table pair (a NUMBER(3,1), b VARCHAR2(2))");
    const struct {
        const char* sql;
        const char* answer; // of the statement, "" when it runs
        const char* check;
        const char* rows;
    } cases[] = {
        {"insert into w (dec2, txt) values (1, 'x')", "", "select dec2, txt from w", "1|x"},
        {"update w set dec2 = 2.345, int10 = '7.5'", "", "select dec2, int10 from w", "2.35|8"},
        {"update w set txt = txt || 'abcdefghij'", "ORA-12899", "select txt from w", "x"},
        {"update w set dat = '2024-03-05'", "ORA-01861", "select count(dat) from w", "0"},
        {"insert into w (int10, txt) select 1.5, 12 from dual", "",
         "select int10, txt from w where int10 = 2", "2|12"},
        {"insert into w (int10) select 2.5 from dual union all select '3.5' from dual", "",
         "select int10 from w where int10 in (3, 4) order by 1", "3\n4"},
        // Without a column list the values go to the columns in order.
        {"insert into pair values (1.25, 'ab')", "", "select a, b from pair", "1.3|ab"},
        {"insert into pair values (1, 'abc')", "ORA-12899", "select count(*) from pair", "1"},
    };
    // SCOPED_TRACE tags both checks with the statement, since each check depends on that
    // statement's effect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db.answer(QString::fromUtf8(c.sql)), QString::fromUtf8(c.answer));
        EXPECT_EQ(db.answer(QString::fromUtf8(c.check)), QString::fromUtf8(c.rows));
    }
}

} // namespace
