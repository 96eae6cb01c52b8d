// Oracle's built-ins as the translated statements call them: each row is
// an expression and what Oracle answers for it.
#include "oracledb.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// One expression and the text db.value must return for it.
struct ValueCase {
    const char* expression;
    const char* expected; // "<null>" for NULL
};

// Each INSTANTIATE_TEST_SUITE_P below adds a named group of cases to this one test.
class Functions : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Functions, AnswerAsOracle) {
    // Each case builds its own OracleDb, so no case depends on another.
    OracleDb db;
    EXPECT_EQ(db.value(QString::fromUtf8(GetParam().expression)),
              QString::fromUtf8(GetParam().expected))
        << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(
    ToChar, Functions,
    ::testing::Values(
        ValueCase{"to_char(7)", "7"}, ValueCase{"to_char(1.5)", "1.5"},
        ValueCase{"to_char(0.5)", ".5"}, ValueCase{"to_char(-0.25)", "-.25"},
        ValueCase{"to_char(0.1 + 0.2)", ".3"}, ValueCase{"to_char(3.0)", "3"},
        ValueCase{"to_char(1234.5, '9,999.99')", " 1,234.50"},
        ValueCase{"to_char(1234.5, 'FM9G999D00')", "1,234.50"},
        ValueCase{"to_char(-5, '999')", "  -5"}, ValueCase{"to_char(0, '999')", "   0"},
        ValueCase{"to_char(12345, '999')", "####"}, ValueCase{"to_char(0.5, '0.99')", " 0.50"},
        ValueCase{"to_char(2.675, '9.99')", " 2.68"}, ValueCase{"to_char(3, 'FM000')", "003"},
        ValueCase{"to_char(1, 'FM999.99')", "1."},
        ValueCase{"to_char(-12.5, 'FM990.0MI')", "12.5-"}, ValueCase{"to_char(null)", "<null>"}));

// 5 March 2013 was a Tuesday.
INSTANTIATE_TEST_SUITE_P(
    Dates, Functions,
    ::testing::Values(
        ValueCase{"to_char(to_date('05/03/2013', 'dd/mm/yyyy'), 'dd/mm/yyyy')", "05/03/2013"},
        ValueCase{"to_char(to_date('05/03/2013', 'dd/mm/yyyy'), 'mm/yyyy')", "03/2013"},
        ValueCase{"to_char(to_date('05/03/2013', 'dd/mm/yyyy'), 'yyyy')", "2013"},
        ValueCase{"to_char(to_date('2013-03-05 14:07:09', 'yyyy-mm-dd hh24:mi:ss'), 'hh24:mi')",
                  "14:07"},
        ValueCase{"to_char(to_date('2013-03-05 14:07:09', 'yyyy-mm-dd hh24:mi:ss'), 'HH:MI:SS PM')",
                  "02:07:09 PM"},
        ValueCase{"to_char(to_date('05-mar-2013'), 'DD-MON-YYYY Dy')", "05-MAR-2013 Tue"},
        ValueCase{"to_char(to_date('05-mar-2013'), 'Month')", "March    "},
        ValueCase{"to_char(to_date('05-mar-2013'), 'FMDay, DD \"de\" month')",
                  "Tuesday, 5 de march"},
        ValueCase{"to_char(to_date('05-mar-2013'))", "05-MAR-13"},
        ValueCase{"to_date('31-dec-2007')", "2007-12-31 00:00:00"},
        ValueCase{"to_date('31-DEC-07')", "2007-12-31 00:00:00"},
        ValueCase{"to_date('05/03/2013 14:07', 'dd/mm/yyyy hh24:mi')", "2013-03-05 14:07:00"},
        ValueCase{"to_date('05.03.2013', 'dd/mm/yyyy')", "2013-03-05 00:00:00"},
        ValueCase{"to_date('3 March 2013 2:05 pm', 'dd month yyyy hh:mi am')",
                  "2013-03-03 14:05:00"},
        ValueCase{"to_char(to_date('2013', 'yyyy'), 'dd/yyyy')", "01/2013"},
        ValueCase{"to_date(to_char(to_date('2013-03-05 14:07', 'yyyy-mm-dd hh24:mi')))",
                  "2013-03-05 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-07 15:30', 'yyyy-mm-dd hh24:mi'))",
                  "2013-03-07 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-07 15:30', 'yyyy-mm-dd hh24:mi'), 'month')",
                  "2013-03-01 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-07 15:30', 'yyyy-mm-dd hh24:mi'), 'MM')",
                  "2013-03-01 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-07 15:30', 'yyyy-mm-dd hh24:mi'), 'year')",
                  "2013-01-01 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-07 15:30', 'yyyy-mm-dd hh24:mi'), 'yyyy')",
                  "2013-01-01 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-07 15:30', 'yyyy-mm-dd hh24:mi'), 'day')",
                  "2013-03-03 00:00:00"},
        ValueCase{"trunc(to_date('2013-03-03', 'yyyy-mm-dd'), 'day')", "2013-03-03 00:00:00"}));

// trunc and round with negative places act left of the point: 1567 with -2 gives 1500. round(-2.5)
// rounds away from zero to -3. mod takes the dividend's sign, as in mod(-11, 4) = -3, and returns
// the dividend when the divisor is 0. Done decimally, mod(5.5, 1.1) and mod(0.3, 0.1) are exactly
// 0, where doubles would leave a remainder.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Functions,
    ::testing::Values(
        ValueCase{"to_number('12.5')", "12.5"}, ValueCase{"to_number(' -7 ')", "-7"},
        ValueCase{"to_number('1,234.5', '9,999.9')", "1234.5"}, ValueCase{"trunc(15.79)", "15"},
        ValueCase{"trunc(15.79, 1)", "15.7"}, ValueCase{"trunc(-15.79)", "-15"},
        ValueCase{"trunc(1567, -2)", "1500"}, ValueCase{"round(2.675, 2)", "2.68"},
        ValueCase{"round(-2.5)", "-3"}, ValueCase{"round(15.193, -1)", "20"},
        ValueCase{"mod(11, 4)", "3"}, ValueCase{"mod(-11, 4)", "-3"}, ValueCase{"mod(11, 0)", "11"},
        ValueCase{"to_char(mod(5.5, 1.1))", "0"}, ValueCase{"to_char(mod(0.3, 0.1))", "0"},
        ValueCase{"to_char(mod(1, 0.1))", "0"}, ValueCase{"to_char(mod(1.25, 0.05))", "0"},
        ValueCase{"to_char(mod(-5.5, 2))", "-1.5"}, ValueCase{"to_char(mod(5.5, -2))", "1.5"},
        ValueCase{"to_char(mod(10.35, 0.1))", ".05"}, ValueCase{"greatest(1, 3, 2)", "3"},
        ValueCase{"nvl2(null, 'a', 'b')", "b"}));

// TO_NUMBER with a model reads what the model allows. The session is
// American: G and ',' group with ',', D and '.' are the point.
INSTANTIATE_TEST_SUITE_P(
    ToNumberWithAModel, Functions,
    ::testing::Values(ValueCase{"to_number('1,234.56', '9G999D99')", "1234.56"},
                      ValueCase{"to_number('1,234,567', '9,999,999')", "1234567"},
                      ValueCase{"to_number('12.5', '99D99')", "12.5"},
                      ValueCase{"to_number('  12', '999')", "12"},
                      ValueCase{"to_number('-5', '999')", "-5"},
                      ValueCase{"to_number('99.00 ', '9999D99MI')", "99"},
                      ValueCase{"to_number('1100.00-', '9999D99MI')", "-1100"},
                      ValueCase{"to_number('<12.5>', '99.9PR')", "-12.5"},
                      ValueCase{"to_number(' 12.5 ', '99.9PR')", "12.5"},
                      ValueCase{"to_number('+5', 'S9')", "5"},
                      ValueCase{"to_number('5-', '9S')", "-5"},
                      ValueCase{"to_number('$1,234', '$9,999')", "1234"},
                      ValueCase{"to_number(to_char(-1234.5, '9,999.99'), '9,999.99')", "-1234.5"},
                      ValueCase{"to_number(123.5, '999.9')", "123.5"}));

// Oracle's NUMBER adds, subtracts and multiplies decimals exactly.
INSTANTIATE_TEST_SUITE_P(
    Decimals, Functions,
    ::testing::Values(
        ValueCase{"to_char(100 - 99.99)", ".01"}, ValueCase{"to_char(1234.56 - 1234.55)", ".01"},
        ValueCase{"to_char(10.3 - 10.2 - 0.1)", "0"}, ValueCase{"to_char(5000 - 4999.99)", ".01"},
        ValueCase{"to_char(0.1 * 3 - 0.3)", "0"}, ValueCase{"to_char(1.1 * 1.1)", "1.21"},
        ValueCase{"to_char(19.99 * 3)", "59.97"}, ValueCase{"to_char(1.15 * 100)", "115"},
        ValueCase{"to_char(4.35 * 100 - 435)", "0"},
        ValueCase{"to_char(0.000001 + 1000000)", "1000000.000001"},
        ValueCase{"to_char(-2.675 + 0.005)", "-2.67"}, ValueCase{"to_char(power(1.1, 2))", "1.21"},
        ValueCase{"to_char(power(-2, 3))", "-8"}, ValueCase{"to_char(power(2, -2))", ".25"},
        ValueCase{"to_char(power(1.5, 0))", "1"}, ValueCase{"to_char(sqrt(2.25))", "1.5"},
        ValueCase{"to_char(ln(1))", "0"}, ValueCase{"to_char(log(10, 100))", "2"},
        ValueCase{"sqrt(null)", "<null>"}));

// Positions count characters, not bytes, as 'manutenção' having length 10 shows. Start 0 acts as
// 1, and a negative start counts from the end: -5 in 7 letters is position 3. An empty result is
// NULL, whether it comes from a start past the end, a length of 0, replace removing everything or
// trim of blanks. In 'CORPORATE FLOOR', 'OR' starts at 2, 5 and 14. From 3, the second match is
// 14. Searching back from position 13, the second match is 2. length(0.5) is 2 because the number
// reads as ".5".
INSTANTIATE_TEST_SUITE_P(
    Texts, Functions,
    ::testing::Values(
        ValueCase{"substr('ABCDEFG', 3, 4)", "CDEF"}, ValueCase{"substr('ABCDEFG', -5, 4)", "CDEF"},
        ValueCase{"substr('ABCDEFG', 0, 2)", "AB"}, ValueCase{"substr('ABC', 5)", "<null>"},
        ValueCase{"substr('ABC', 2, 0)", "<null>"}, ValueCase{"substr('ABC', -4)", "<null>"},
        ValueCase{"substr('manutenção', 8)", "ção"}, ValueCase{"substr(12345, 2, 2)", "23"},
        ValueCase{"instr('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
        ValueCase{"instr('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
        ValueCase{"instr('CORPORATE FLOOR', 'OR')", "2"}, ValueCase{"instr('abc', 'z')", "0"},
        ValueCase{"instr('ação', 'ç')", "2"}, ValueCase{"length('manutenção')", "10"},
        ValueCase{"length('')", "<null>"}, ValueCase{"length(0.5)", "2"},
        ValueCase{"replace('abcabc', 'b')", "acac"}, ValueCase{"replace('aaa', 'a')", "<null>"},
        ValueCase{"replace('a-b', '-', '--')", "a--b"}, ValueCase{"trim('  x  ')", "x"},
        ValueCase{"trim('   ')", "<null>"}, ValueCase{"ltrim('xxyx', 'x')", "yx"},
        ValueCase{"rtrim('00120', '0')", "0012"}));

// An expression Oracle refuses and the ORA code its message must contain.
struct ErrorCase {
    const char* expression;
    const char* oracleError;
};

class FunctionErrors : public ::testing::TestWithParam<ErrorCase> {};

// Wraps the expression in a select from dual and checks the message only contains the code, so the
// adapter may add its own wording around it.
TEST_P(FunctionErrors, RaiseOraclesError) {
    OracleDb db;
    const QString message =
        db.error(QStringLiteral("select ") + QString::fromUtf8(GetParam().expression) +
                 QStringLiteral(" from dual"));
    // On failure the whole message is printed next to the expression.
    EXPECT_TRUE(message.contains(QLatin1String(GetParam().oracleError)))
        << GetParam().expression << " gave: " << message.toStdString();
}

// 31 February fails the day-of-month check (ORA-01839). Trailing ' x' after a complete date leaves
// text the model does not cover (ORA-01830). '31/12/2007' with no model is read by the same
// default that accepts '31-dec-2007', so '12' is not a month (ORA-01843). An occurrence of 0 for
// instr, roots and logs of non-positive values, and a negative base with a fractional exponent are
// argument errors (ORA-01428). An unknown model letter such as X gives ORA-01481.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionErrors,
    ::testing::Values(ErrorCase{"to_date('31/02/2013', 'dd/mm/yyyy')", "ORA-01839"},
                      ErrorCase{"to_date('xx', 'dd')", "ORA-01858"},
                      ErrorCase{"to_date('32-dec-2007')", "ORA-01847"},
                      ErrorCase{"to_date('01/13/2007', 'dd/mm/yyyy')", "ORA-01843"},
                      ErrorCase{"to_date('31/12/2007')", "ORA-01843"},
                      ErrorCase{"to_date('01/01/2007 x', 'dd/mm/yyyy')", "ORA-01830"},
                      ErrorCase{"to_char(sysdate, 'qqq x')", "ORA-01821"},
                      ErrorCase{"to_number('abc')", "ORA-01722"},
                      ErrorCase{"to_char(5, '99X')", "ORA-01481"},
                      ErrorCase{"'abc' + 1", "ORA-01722"},
                      ErrorCase{"instr('abc', 'b', 1, 0)", "ORA-01428"},
                      ErrorCase{"sqrt(-1)", "ORA-01428"}, ErrorCase{"ln(0)", "ORA-01428"},
                      ErrorCase{"ln(-2.5)", "ORA-01428"}, ErrorCase{"power(-8, 1/3)", "ORA-01428"},
                      ErrorCase{"power(-8, 0.5)", "ORA-01428"},
                      ErrorCase{"log(10, 0)", "ORA-01428"}, ErrorCase{"log(-2, 8)", "ORA-01428"}));

// What the model does not allow Oracle refuses: a separator where the
// model has none, more digits than it gives, a sign or '$' out of place;
// and a model Oracle does not accept is refused by TO_CHAR and TO_NUMBER.
INSTANTIATE_TEST_SUITE_P(
    ToNumberWithAModel, FunctionErrors,
    ::testing::Values(ErrorCase{"to_number('1.234,56', '9G999D99')", "ORA-01722"},
                      ErrorCase{"to_number('12,34', '99D99')", "ORA-01722"},
                      ErrorCase{"to_number('123456', '999')", "ORA-01722"},
                      ErrorCase{"to_number('1,2,3', '99999')", "ORA-01722"},
                      ErrorCase{"to_number('123.56', '999.9')", "ORA-01722"},
                      ErrorCase{"to_number(123.56, '999.9')", "ORA-01722"},
                      ErrorCase{"to_number('12,34', '9,999')", "ORA-01722"},
                      ErrorCase{"to_number('1,234,', '9,999')", "ORA-01722"},
                      ErrorCase{"to_number('1 234', '9999')", "ORA-01722"},
                      ErrorCase{"to_number('99.00', '9999D99MI')", "ORA-01722"},
                      ErrorCase{"to_number('-5', '9MI')", "ORA-01722"},
                      ErrorCase{"to_number('5-', '99')", "ORA-01722"},
                      ErrorCase{"to_number('-5', '99PR')", "ORA-01722"},
                      ErrorCase{"to_number('<5', '99PR')", "ORA-01722"},
                      ErrorCase{"to_number('$12', '99')", "ORA-01722"},
                      ErrorCase{"to_number('.', '9.9')", "ORA-01722"},
                      ErrorCase{"to_char(12345.678, '99G990.0')", "ORA-01481"},
                      ErrorCase{"to_number('12,345.6', '99G990.0')", "ORA-01481"},
                      ErrorCase{"to_number('1', ',999')", "ORA-01481"},
                      ErrorCase{"to_number('1', '9.9,9')", "ORA-01481"},
                      ErrorCase{"to_number('1', '9.9.9')", "ORA-01481"},
                      ErrorCase{"to_number('1', '99D9D')", "ORA-01481"},
                      ErrorCase{"to_char(5, 'S99MI')", "ORA-01481"},
                      ErrorCase{"to_number('5', '9MI9')", "ORA-01481"}));

// The exact values compare and store as Oracle's do.
TEST(DecimalResults, CompareAndStoreExactly) {
    OracleDb db;
    // n is unconstrained and n152 keeps two places, so n152 - n is 1234.56 - 1234.55.
    db.exec("create table t (n NUMBER, n152 NUMBER(15,2));"
            "insert into t values (1234.55, 1234.56)");
    // In doubles, 10.3 - 10.2 - 0.1 leaves about 1.4e-15, so the first count would be 1; here it
    // must be 0. The update returns no rows, hence the empty answer. After it, n holds exactly
    // .01, so the later equality matches.
    expectAnswers(db, {
                          {"select count(*) from dual where 10.3 - 10.2 - 0.1 > 0", "0"},
                          {"select count(*) from dual where 100 - 99.99 = 0.01", "1"},
                          {"select count(*) from dual where power(1.1, 2) = 1.21", "1"},
                          {"select count(*) from t where n152 - n = 0.01", "1"},
                          {"update t set n = n152 - n", ""},
                          {"select to_char(n) from t", ".01"},
                          {"select count(*) from t where n = 0.01", "1"},
                      });
}

} // namespace
