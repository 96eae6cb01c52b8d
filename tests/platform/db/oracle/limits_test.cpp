// The edges of what the adapter takes: NUMBER's range, any integer as
// ROUND's places, nesting up to the stated limit, and long chains of
// operators, which neither exhaust the stack nor SQLite's limits.
#include "db/common/errors.h"
#include "db/oracle/adapter.h"
#include "oracledb.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// `part` `times` times with `separator` between.
QString repeated(const QString& part, int times, const QString& separator = {}) {
    QStringList parts;
    for (int k = 0; k < times; ++k)
        parts << part;
    return parts.join(separator);
}

TEST(Limits, NumbersStayInNumbersRange) {
    OracleDb db;
    db.exec("create table big (x NUMBER); insert into big values (6e125), (6e125);");
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"round(1.5, 2147483647)", "1.5"},
        {"trunc(1.5, 2147483647)", "1.5"},
        {"round(1.5, 1e10)", "1.5"},
        {"round(1.5, -2147483648)", "0"},
        {"round(1234.5678, 2)", "1234.57"},
        {"trunc(-1234.5678, -2)", "-1200"},
        {"1e400 + 1", "ORA-01426"},
        {"1e125 * 10", "ORA-01426"},
        {"-1e125 * 10", "ORA-01426"},
        {"5e125 + 5e125", "ORA-01426"},
        {"1e200 / 1e-100", "ORA-01426"},
        {"power(10, 200)", "ORA-01426"},
        {"exp(1000)", "ORA-01426"},
        {"to_number('1e400')", "ORA-01426"},
        {"'1e400' + 0", "ORA-01426"},
        {"to_char(9e125 / 1e125)", "9"},
        {"1e-131", "0"},
        {"1e-65 * 1e-66", "0"},
        {"(select sum(x) from big)", "ORA-01426"},
        {"to_date('01-jan-9999') + 366", "ORA-01841"},
        {"substr('abc', -9e18, 2)", "<null>"},
        {"instr('abc', 'b', -9223372036854775807)", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.answer(QStringLiteral("select %1 from dual").arg(QLatin1String(c.expression))),
                  QString::fromUtf8(c.expected))
            << c.expression;
}

QString refusal(OracleDb& db, const QString& sql) {
    try {
        kovrel::db::oracle::translate(sql, db.handle());
    } catch (const kovrel::db::UnsupportedSqlError& e) {
        return e.message();
    }
    return {};
}

// Parentheses, subqueries, function calls, CASE and signs nest up to 200
// levels; the refusal names that limit. Parentheses and signs leave no
// nesting in SQLite's statement; nested calls, subqueries and CASE meet
// SQLite's parser first, a few dozen levels down, and are refused as too
// complex.
TEST(Limits, NestingUpToTheStatedLimit) {
    OracleDb db;
    const struct {
        QString open, close;
        bool runsAt200;
    } levels[] = {
        {QStringLiteral("("), QStringLiteral(")"), true},
        {QStringLiteral("- "), QString(), true},
        {QStringLiteral("abs("), QStringLiteral(")"), false},
        {QStringLiteral("(select "), QStringLiteral(" from dual)"), false},
        {QStringLiteral("nvl("), QStringLiteral(", 0)"), false},
        {QStringLiteral("case when 1 = 1 then "), QStringLiteral(" end"), false},
    };
    for (const auto& l : levels) {
        SCOPED_TRACE(l.open.toStdString());
        auto statement = [&](int depth) {
            return QStringLiteral("select ") + repeated(l.open, depth) + QStringLiteral("1") +
                   repeated(l.close, depth) + QStringLiteral(" from dual");
        };
        EXPECT_EQ(db.answer(statement(10)), QStringLiteral("1"));
        EXPECT_TRUE(refusal(db, statement(201)).contains(QStringLiteral("mais de 200 níveis")))
            << refusal(db, statement(201)).toStdString();
        if (l.runsAt200)
            EXPECT_EQ(db.answer(statement(200)), QStringLiteral("1"));
        else
            EXPECT_TRUE(refusal(db, statement(200)).contains(QStringLiteral("complexa demais")))
                << refusal(db, statement(200)).toStdString();
    }
}

// Long chains of operators (the parser takes 2,000 in one statement) run
// and give Oracle's value: no call gets more arguments than SQLite takes
// and no expression nests deeper than SQLite allows.
TEST(Limits, LongOperatorChainsRun) {
    OracleDb db;
    db.exec("create table n (v NUMBER(10,0), s VARCHAR2(5)); insert into n values (1, '2');");
    const struct {
        QString expression;
        QString expected;
    } cases[] = {
        {repeated(QStringLiteral("1"), 2000, QStringLiteral(" + ")), QStringLiteral("2000")},
        {repeated(QStringLiteral("v"), 1000, QStringLiteral(" - ")), QStringLiteral("-998")},
        {repeated(QStringLiteral("s * v"), 667, QStringLiteral(" + ")), QStringLiteral("1334")},
        {repeated(QStringLiteral("'a'"), 128, QStringLiteral(" || ")), QString(128, u'a')},
        {repeated(QStringLiteral("s"), 2001, QStringLiteral(" || ")), QString(2001, u'2')},
        {repeated(QStringLiteral("v"), 300, QStringLiteral(" + ")) + QStringLiteral(" || 'x'"),
         QStringLiteral("300x")},
        {QStringLiteral("'1' + 2 * '3' - 4 / 2 || 'x' || null"), QStringLiteral("5x")},
        {QStringLiteral("null + 1 || 'a' || 1.5 + 1"), QStringLiteral("ORA-01722")},
        {QStringLiteral("null + 1 || 'a' || 1.5"), QStringLiteral("a1.5")},
        {QStringLiteral("to_date('01-jan-2024') + 1 + 1 - 1 || '!'"), QStringLiteral("02-JAN-24!")},
        {QStringLiteral("s || 1 + 1"), QStringLiteral("22")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.answer(QStringLiteral("select ") + c.expression + QStringLiteral(" from n")),
                  c.expected)
            << c.expression.left(60).toStdString();
    EXPECT_TRUE(refusal(db, QStringLiteral("select ") +
                                repeated(QStringLiteral("1"), 2002, QStringLiteral(" + ")) +
                                QStringLiteral(" from dual"))
                    .contains(QStringLiteral("mais de 2000 operadores")));
}

// What the fuzzer found: a long chain overflowed the emitter's stack. A
// chain is read and written without recursion over its length, so even a
// thread with a 1 MB stack translates the longest the parser takes.
TEST(Limits, LongChainsNeedLittleStack) {
    const QString chains[] = {
        QStringLiteral("select ") + repeated(QStringLiteral("1"), 2000, QStringLiteral(" + ")) +
            QStringLiteral(" from dual"),
        QStringLiteral("select ") +
            repeated(QStringLiteral("(1 * 2 - 3)"), 500, QStringLiteral(" + ")) +
            QStringLiteral(" from dual"),
        QStringLiteral("select ") + repeated(QStringLiteral("'x'"), 2000, QStringLiteral(" || ")) +
            QStringLiteral(" from dual"),
    };
    for (const QString& sql : chains) {
        QString translated;
        QThread* thread = QThread::create(
            [&] { translated = kovrel::db::oracle::translate(sql + QStringLiteral(" ")).sql; });
        thread->setStackSize(1024 * 1024);
        thread->start();
        thread->wait();
        delete thread;
        EXPECT_FALSE(translated.isEmpty());
    }
}

} // namespace
