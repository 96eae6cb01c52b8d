// Statements in the ERP's Oracle dialect through Connection and Query,
// with parameters bound as the screens bind them (dates as 'dd-mon-yyyy'
// texts, numbers as decimal texts): each case holds the answer Oracle
// gives.
#include "db/common/errors.h"
#include "db/query.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kovrel;
using kovrel::testing::dateTime;
using kovrel::testing::FixtureDb;

namespace {

using Params = std::vector<std::pair<const char*, const char*>>;

struct Case {
    const char* sql;
    Params params;
    QStringList rows;            // each row's values joined by '|'
    const char* error = nullptr; // the Oracle error number expected instead
};

class OracleDialect : public ::testing::Test {
protected:
    OracleDialect() {
        fx.rows("MOVCONTACORRENTE",
                {"CODMOVCONTACORRENTE", "NUMCONTACORRENTE", "CODEMPRESA", "DATAHORA", "TIPOMOV",
                 "VALOR", "HISTORICO"},
                {{1, "CC1", 1, dateTime("2024-02-28 10:00:00"), "C", 0.1, "Depósito"},
                 {2, "CC1", 1, dateTime("2024-02-29 00:00:00"), "C", 0.2, "2024-02-29"},
                 {3, "CC1", 1, dateTime("2024-03-01 00:00:00"), "D", 0.3, QVariant()},
                 {4, "CC2", 2, dateTime("2024-03-02 15:30:00"), "C", 10, "29-feb-2024"}});
        q.setConnection(&fx.connection());
    }

    // The rows as text, or the Oracle error number the statement raised.
    QStringList run(const QString& sql, const Params& params = {}) {
        q.close();
        q.setSql(sql);
        for (const auto& [name, value] : params)
            q.paramByName(QLatin1String(name)).setAsString(QString::fromUtf8(value));
        QStringList rows;
        try {
            q.open();
        } catch (const db::DatabaseError& e) {
            return {e.message().startsWith(QLatin1String("ORA-")) ? e.message().left(9)
                                                                  : e.message()};
        }
        for (q.first(); !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << q.field(i)->asString();
            rows << values.join(u'|');
        }
        return rows;
    }

    void check(const Case& c) {
        SCOPED_TRACE(c.sql);
        const QStringList got = run(QString::fromUtf8(c.sql), c.params);
        if (c.error)
            EXPECT_EQ(got, QStringList{QLatin1String(c.error)});
        else
            EXPECT_EQ(got, c.rows);
    }

    FixtureDb fx;
    db::Query q;
};

const char* const movements = "select CODMOVCONTACORRENTE from MOVCONTACORRENTE where ";

QString movementsWhere(const char* condition) {
    return QLatin1String(movements) + QLatin1String(condition) + QLatin1String(" order by 1");
}

// A text against a DATE column or a date expression is read in the
// session's format, DD-MON-RR: months in any case, two- or four-digit
// years. Texts that are no date raise Oracle's error.
TEST_F(OracleDialect, TextAgainstADateIsReadAsADate) {
    const Case cases[] = {
        {"DATAHORA >= :xLimInf and DATAHORA < :xLimSup",
         {{"xLimInf", "29-feb-2024"}, {"xLimSup", "01-mar-2024"}},
         {"2"}},
        {"DATAHORA between :xLimInf and :xLimSup",
         {{"xLimInf", "29-FEB-24"}, {"xLimSup", "01-Mar-2024"}},
         {"2", "3"}},
        {"DATAHORA in (:a, :b)", {{"a", "28-feb-2024"}, {"b", "01-mar-2024"}}, {"3"}},
        {"trunc(DATAHORA) = :a", {{"a", "02-mar-2024"}}, {"4"}},
        {"DATAHORA > '01-mar-2024'", {}, {"4"}},
        {"trunc(sysdate) > :a", {{"a", "01-jan-2000"}}, {"1", "2", "3", "4"}},
        {"DATAHORA >= :a", {{"a", "abc"}}, {}, "ORA-01858"},
        {"DATAHORA >= :a", {{"a", "31-feb-2024"}}, {}, "ORA-01839"},
        {"DATAHORA >= :a", {{"a", "01-xyz-2024"}}, {}, "ORA-01843"},
        {"DATAHORA >= :a", {{"a", "01-mar-2024 10:00"}}, {}, "ORA-01830"},
        {"trunc(sysdate) > :a", {{"a", "ontem"}}, {}, "ORA-01858"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QStringList got = run(movementsWhere(c.sql), c.params);
        EXPECT_EQ(got, c.error ? QStringList{QLatin1String(c.error)} : c.rows);
    }
}

// A date minus a date column is a number of days, which compares with
// numbers; a date minus a number stays a date.
TEST_F(OracleDialect, ADateMinusAColumnIsDaysWhenTheColumnIsADate) {
    const Case cases[] = {
        {"trunc(sysdate - DATAHORA) > 30000", {}, {}},
        {"trunc(sysdate - DATAHORA) > 1 and trunc(DATAHORA - sysdate) < 0",
         {},
         {"1", "2", "3", "4"}},
        {"trunc(DATAHORA - CODMOVCONTACORRENTE) = :a",
         {{"a", "27-feb-2024"}},
         {"1", "2", "3", "4"}},
        {"DATAHORA - 1 < :a", {{"a", "28-feb-2024"}}, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(run(movementsWhere(c.sql), c.params), c.rows);
    }
}

// A text against a number is read as a number; a text column keeps its
// texts, even those that look like dates.
TEST_F(OracleDialect, TextAgainstANumberIsReadAsANumber) {
    const Case cases[] = {
        {"CODEMPRESA = :x", {{"x", "2"}}, {"4"}},
        {"CODEMPRESA = :x", {{"x", " 2 "}}, {"4"}},
        {"(0 = :x or CODEMPRESA = :x)", {{"x", "0"}}, {"1", "2", "3", "4"}},
        {"(0 = :x or CODEMPRESA = :x)", {{"x", "1"}}, {"1", "2", "3"}},
        {"VALOR = :x", {{"x", "0.3"}}, {"3"}},
        {"CODEMPRESA in (:x, 3)", {{"x", "2"}}, {"4"}},
        {"VALOR between '0.2' and :x", {{"x", "1e1"}}, {"2", "3", "4"}},
        {"HISTORICO = :x", {{"x", "2024-02-29"}}, {"2"}},
        {"HISTORICO = :x", {{"x", "29-feb-2024"}}, {"4"}},
        {"CODEMPRESA = :x", {{"x", "dois"}}, {}, "ORA-01722"},
        {"0 = :x", {{"x", "1,5"}}, {}, "ORA-01722"},
        {"10 > '9'", {}, {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QStringList got = run(movementsWhere(c.sql), c.params);
        EXPECT_EQ(got, c.error ? QStringList{QLatin1String(c.error)} : c.rows);
    }
}

// decode compares in the type of its first search value and answers in
// the type of its first result; greatest/least take the first argument's
// type; nvl's replacement takes the type of the value it replaces.
TEST_F(OracleDialect, FunctionsConvertAsOracleDoes) {
    const Case cases[] = {
        {"select decode(1, '1', 'y', 'n') from dual", {}, {"y"}},
        {"select decode(CODEMPRESA, '2', 'dois', 'outro') from MOVCONTACORRENTE where "
         "CODMOVCONTACORRENTE = 4",
         {},
         {"dois"}},
        {"select decode(:x, 1, 'um', 'outro') from dual", {{"x", "1"}}, {"um"}},
        {"select decode(:x, 1, 'um', 'outro') from dual", {{"x", "um"}}, {}, "ORA-01722"},
        {"select decode(:x, null, 'nulo', 'outro') from dual", {{"x", ""}}, {"nulo"}},
        {"select decode(1, 1, 2, 'x') from dual", {}, {"2"}},
        {"select decode(2, 1, 2, 'x') from dual", {}, {}, "ORA-01722"},
        {"select greatest(10, '9') from dual", {}, {"10"}},
        {"select greatest('10', 9) from dual", {}, {"9"}},
        {"select least(:a, 10) from dual", {{"a", "9"}}, {"10"}},
        {"select greatest(10, 'x') from dual", {}, {}, "ORA-01722"},
        {"select to_char(greatest(DATAHORA, :a), 'dd/mm/yyyy') from MOVCONTACORRENTE where "
         "CODMOVCONTACORRENTE = 2",
         {{"a", "01-mar-2024"}},
         {"01/03/2024"}},
        {"select greatest(1, null) from dual", {}, {""}},
        {"select nvl(sum(VALOR), 'x') from MOVCONTACORRENTE where 1 = 0", {}, {}, "ORA-01722"},
        {"select nvl(sum(VALOR), '5') + 1 from MOVCONTACORRENTE where 1 = 0", {}, {"6"}},
        {"select nvl2(HISTORICO, 1, '2') + 1 from MOVCONTACORRENTE where CODMOVCONTACORRENTE = 3",
         {},
         {"3"}},
        {"select to_char(nvl(to_date(null), :a), 'yyyy') from dual",
         {{"a", "01-mar-24"}},
         {"2024"}},
    };
    for (const Case& c : cases)
        check(c);
}

// Arithmetic reads texts as numbers and gives decimal results: sums,
// differences and products of values of up to 15 significant digits are
// exact, SUM is exact, and to_char prints the decimal digits.
TEST_F(OracleDialect, NumbersAreDecimal) {
    const Case cases[] = {
        {"select 'S' from dual where 0.1 + 0.2 = 0.3", {}, {"S"}},
        {"select to_char(0.1 + 0.2 - 0.3) from dual", {}, {"0"}},
        {"select to_char(1.1 * 3) from dual", {}, {"3.3"}},
        {"select to_char(:x * 3) from dual", {{"x", "1.1"}}, {"3.3"}},
        {"select to_char('5' + 1) from dual", {}, {"6"}},
        {"select 'a' * 2 from dual", {}, {}, "ORA-01722"},
        {"select to_char(123456789012.34 + 0.01) from dual", {}, {"123456789012.35"}},
        {"select to_char(0.3 - 0.1) from dual", {}, {".2"}},
        {"select to_char(sum(VALOR)) from MOVCONTACORRENTE where CODMOVCONTACORRENTE < 3",
         {},
         {".3"}},
        {"select to_char(sum(decode(TIPOMOV, 'C', VALOR, -VALOR))) from MOVCONTACORRENTE where "
         "NUMCONTACORRENTE = 'CC1'",
         {},
         {"0"}},
        {"select NUMCONTACORRENTE from MOVCONTACORRENTE group by NUMCONTACORRENTE having "
         "sum(decode(TIPOMOV, 'C', VALOR, -VALOR)) <> 0",
         {},
         {"CC2"}},
        {"select 'S' from MOVCONTACORRENTE where CODMOVCONTACORRENTE = 1 and VALOR * 3 = 0.3",
         {},
         {"S"}},
        {"select sum(HISTORICO) from MOVCONTACORRENTE", {}, {}, "ORA-01722"},
        {"select to_char(sum(VALOR)) from MOVCONTACORRENTE where 1 = 0", {}, {""}},
    };
    for (const Case& c : cases)
        check(c);
}

// Field types: declared column types, and the expression's own type for
// expressions; text stays text whatever it looks like.
TEST_F(OracleDialect, FieldTypesFollowTheExpression) {
    const struct {
        const char* item;
        db::FieldType type;
    } cases[] = {
        {"to_char(sysdate, 'yyyy-mm-dd')", db::FieldType::String},
        {"to_char(DATAHORA, 'yyyy-mm-dd hh24:mi:ss')", db::FieldType::String},
        {"'2024-02-29 00:00:00'", db::FieldType::String},
        {"HISTORICO", db::FieldType::String},
        {"HISTORICO || ''", db::FieldType::String},
        {"DATAHORA", db::FieldType::DateTime},
        {"max(DATAHORA)", db::FieldType::DateTime},
        {"DATAHORA + 1", db::FieldType::DateTime},
        {"trunc(sysdate)", db::FieldType::DateTime},
        {"to_date(:a)", db::FieldType::DateTime},
        {"to_date(null)", db::FieldType::DateTime},
        {"VALOR * 2", db::FieldType::Float},
        {"count(*)", db::FieldType::Integer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        q.close();
        q.setSql(QStringLiteral("select %1 from MOVCONTACORRENTE where CODMOVCONTACORRENTE = 2")
                     .arg(QLatin1String(c.item)));
        if (q.params().count() > 0)
            q.paramByName(QStringLiteral("a")).setAsString(QStringLiteral("01-mar-2024"));
        q.open();
        EXPECT_EQ(q.field(0)->dataType(), c.type);
    }
    q.close();
    q.setSql(QStringLiteral("select to_char(DATAHORA, 'yyyy-mm-dd') D from MOVCONTACORRENTE "
                            "where CODMOVCONTACORRENTE = 2"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("D"))->asString(), QStringLiteral("2024-02-29"));
}

// A select item neither grouped nor aggregated is refused as Oracle
// refuses it; grouped expressions and their parts are fine.
TEST_F(OracleDialect, ItemsOutsideTheGroupsAreRefused) {
    const Case cases[] = {
        {"select CODEMPRESA, NUMCONTACORRENTE from MOVCONTACORRENTE group by CODEMPRESA",
         {},
         {},
         "ORA-00979"},
        {"select CODEMPRESA, count(*) from MOVCONTACORRENTE", {}, {}, "ORA-00937"},
        {"select VALOR + 1 from MOVCONTACORRENTE group by CODEMPRESA", {}, {}, "ORA-00979"},
        {"select * from MOVCONTACORRENTE group by CODEMPRESA", {}, {}, "ORA-00979"},
        {"select m.CODEMPRESA, to_char(sum(VALOR)) from MOVCONTACORRENTE m group by CODEMPRESA "
         "order by 1",
         {},
         {"1|.6", "2|10"}},
        {"select nvl(CODEMPRESA, 0) + 1, count(*), 'x' from MOVCONTACORRENTE group by "
         "CODEMPRESA order by 1",
         {},
         {"2|3|x", "3|1|x"}},
        {"select to_char(DATAHORA, 'mm/yyyy'), count(*) from MOVCONTACORRENTE group by "
         "to_char(DATAHORA, 'mm/yyyy') order by 1",
         {},
         {"02/2024|2", "03/2024|2"}},
        {"select count(*), (select count(*) from EMPRESA) from MOVCONTACORRENTE", {}, {"4|0"}},
    };
    for (const Case& c : cases)
        check(c);
}

// `part` `times` times, its %1 numbered from 1.
QString repeated(const QString& part, int times, const QString& separator = {}) {
    QStringList parts;
    for (int k = 0; k < times; ++k)
        parts << (part.contains(QLatin1String("%1")) ? part.arg(k + 1) : part);
    return parts.join(separator);
}

// Statements beyond what the adapter takes are refused with a message;
// long AND and OR lists (the query assistant's filters) run.
TEST_F(OracleDialect, DeepAndLongStatements) {
    const QString refusals[] = {
        QStringLiteral("select ") + QString(10000, u'(') + QStringLiteral("1") +
            QString(10000, u')') + QStringLiteral(" from dual"),
        QStringLiteral("select 1 from dual where ") + repeated(QStringLiteral("not "), 10000) +
            QStringLiteral("1 = 1"),
        QStringLiteral("select ") + repeated(QStringLiteral("-"), 10000, QStringLiteral(" ")) +
            QStringLiteral("1 from dual"),
        QStringLiteral("select 1") + repeated(QStringLiteral(" + %1"), 5000) +
            QStringLiteral(" from dual"),
        QStringLiteral("select 1 from dual where 1 in ") +
            repeated(QStringLiteral("(select 1 from dual where 1 in "), 3000) +
            QStringLiteral("(1)") + QString(3000, u')'),
    };
    for (const QString& sql : refusals) {
        SCOPED_TRACE(sql.left(60).toStdString());
        q.close();
        q.setSql(sql);
        try {
            q.open();
            ADD_FAILURE() << "ran";
        } catch (const db::UnsupportedSqlError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("complexa demais")))
                << e.message().toStdString();
        }
    }
    const QString where = QLatin1String(movements);
    EXPECT_EQ(
        run(where +
            repeated(QStringLiteral("CODMOVCONTACORRENTE = %1"), 50000, QStringLiteral(" or ")) +
            QStringLiteral(" order by 1")),
        (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(run(where + repeated(QStringLiteral("CODMOVCONTACORRENTE <> %1"), 50000,
                                   QStringLiteral(" and "))),
              QStringList{});
    EXPECT_EQ(run(QStringLiteral("select ") + QString(150, u'(') + QStringLiteral("1") +
                  QString(150, u')') + QStringLiteral(" + 1 from dual")),
              QStringList{"2"});
}

} // namespace
