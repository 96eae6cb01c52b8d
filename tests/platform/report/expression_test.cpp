/*
 * Tests the report expression language: field references of the form dataset.FIELD, the copy(text,
 * start, count) function and quoted literals. textCopy clamps its start and count instead of
 * failing. copy works on the text a field shows, so dates and floats are cut in their displayed
 * form. Unknown names fail when the expression is evaluated and bad syntax when the Expression is
 * built, both with EReportError. sameGroupValue decides when a group value has changed, and the
 * last test runs expressions through a generated report.
 */
#include "report/document/errors.h"
#include "report/expression.h"
#include "reportfixture.h"

#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::report;
using db::FieldType;

namespace {

TEST(Copy, ClampsAsTheOriginal) {
    // Expected values from the original's run-time library.
    struct Case {
        const char* s;
        qint64 start, count;
        const char* expected;
    };
    // Start is 1-based, and a start below 1 counts from the first character without shortening
    // count, so (-5, 2) still gives "AB". A start past the end, or a count of zero or less, gives
    // "". A count near the 32-bit maximum is cut at the end, so start 2 still gives the rest of
    // the text.
    const Case cases[] = {
        {"ABCDEF", 1, 3, "ABC"}, {"ABCDEF", 0, 3, "ABC"},
        {"ABCDEF", -5, 2, "AB"}, {"ABCDEF", 4, 10, "DEF"},
        {"ABCDEF", 6, 1, "F"},   {"ABCDEF", 7, 1, ""},
        {"ABCDEF", 3, 0, ""},    {"ABCDEF", 3, -1, ""},
        {"", 1, 5, ""},          {"ABCDEF", 2, 2147483647, "BCDEF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textCopy(c.s, c.start, c.count), c.expected)
            << c.s << " " << c.start << " " << c.count;
}

class Expressions : public ::testing::Test {
protected:
    void SetUp() override {
        // The second row is all null, so after next() every field reads as null.
        q = fixture::dataset({{"NOME", FieldType::String, 30},
                              {"QTD", FieldType::Integer},
                              {"VALOR", FieldType::Float},
                              {"DATA", FieldType::DateTime}},
                             {{"Parafuso", 7, 2.5, QDateTime(QDate(2013, 4, 24), QTime(14, 30))},
                              {QVariant(), QVariant(), QVariant(), QVariant()}});
        resolver = [this](const QString& name) -> db::Dataset* {
            // An empty name is an unqualified field and resolves to the report's own dataset. The
            // name comparison ignores case. Any other name gives null, which evaluation then
            // rejects as unknown.
            return name.isEmpty() || name.compare("qConsulta", Qt::CaseInsensitive) == 0 ? q.get()
                                                                                         : nullptr;
        };
    }
    QVariant eval(const QString& text) { return Expression(text).evaluate(resolver); }

    std::unique_ptr<db::MemoryDataset> q;
    Expression::DatasetResolver resolver;
};

TEST_F(Expressions, ReadFieldsWithTheirTypes) {
    EXPECT_EQ(eval("qConsulta.NOME"), QVariant(QString("Parafuso")));
    // Integer fields come back as 64-bit integers.
    EXPECT_EQ(eval("QCONSULTA.qtd").typeId(), QMetaType::LongLong);
    EXPECT_EQ(eval("qConsulta.QTD").toLongLong(), 7);
    EXPECT_EQ(eval("qConsulta.VALOR"), QVariant(2.5));
    EXPECT_EQ(eval("qConsulta.DATA").toDateTime(), QDateTime(QDate(2013, 4, 24), QTime(14, 30)));
    EXPECT_EQ(eval("NOME"), QVariant(QString("Parafuso"))); // the report's own dataset
    q->next();
    EXPECT_TRUE(eval("qConsulta.QTD").isNull());
}

TEST_F(Expressions, CopyWorksOnTheTextAFieldShows) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // The date field's first ten characters are its day/month/year, and the float shows with a
    // comma. Start 0 is clamped to 1. A doubled quote inside a literal stands for one quote, so
    // characters 3 and 4 of 'it''s' are "'s". The nested copy takes "arafu" and then "ra".
    const Case cases[] = {
        {"copy(qConsulta.NOME,1,4)", "Para"},
        {"copy( qConsulta.NOME , 5 , 100 )", "fuso"},
        {"copy(qConsulta.DATA,1,10)", "24/04/2013"},
        {"copy(qConsulta.VALOR,1,3)", "2,5"},
        {"copy(qConsulta.QTD,0,1)", "7"},
        {"copy('it''s',3,2)", "'s"},
        {"copy(copy(qConsulta.NOME,2,5),2,2)", "ra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.expression).toString(), QString::fromUtf8(c.expected)) << c.expression;
    q->next();
    // On the null row, copy gives an empty text, not null.
    EXPECT_EQ(eval("copy(qConsulta.NOME,1,3)").toString(), "");
}

TEST_F(Expressions, RejectUnknownNamesAndBadSyntax) {
    // These parse but fail when evaluated, because the field or dataset does not exist.
    for (const char* text : {"qConsulta.NADA", "qOutra.NOME", "NADA"})
        EXPECT_THROW(eval(text), EReportError) << text;
    // These fail when the Expression is built: a missing argument, an unknown function, a missing
    // field name, an unclosed call or literal, and trailing text.
    for (const char* text : {"copy(qConsulta.NOME,1)", "upper(qConsulta.NOME)", "qConsulta.",
                             "copy(qConsulta.NOME,1,2", "'aberto", "qConsulta.NOME x"})
        EXPECT_THROW(Expression{text}, EReportError) << text;
    // Only blanks give an empty expression, and an empty expression evaluates to null.
    EXPECT_TRUE(Expression("  ").isEmpty());
    EXPECT_TRUE(eval("").isNull());
}

TEST(GroupValues, CompareByType) {
    const QDateTime t(QDate(2013, 4, 24), QTime(8, 0));
    struct Case {
        QVariant a, b;
        bool same;
    };
    // Integer 2 and float 2.0 are the same value, but a text never equals a number, even with the
    // same digits. Null equals only null, not 0 or an empty text. Texts compare case-sensitively,
    // and date-times to the second.
    const Case cases[] = {
        {qint64(2), 2.0, true},
        {qint64(2), qint64(3), false},
        {1.5, 1.5, true},
        {QString("a"), QString("a"), true},
        {QString("a"), QString("A"), false},
        {QString("1"), qint64(1), false},
        {QVariant(), QVariant(), true},
        {QVariant(), qint64(0), false},
        {QVariant(), QString(), false},
        {t, t, true},
        {t, t.addSecs(1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameGroupValue(c.a, c.b), c.same)
            << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
}

TEST(ExpressionText, ShowsTheValueOfTheCurrentRecord) {
    auto q = fixture::dataset({{"V", FieldType::Float}, {"N", FieldType::String, 8}},
                              {{1234.5, "abcdef"}, {3.0, "xyz"}});
    fixture::RecordingReport r;
    r.report.setDataset(q.get(), "qConsulta");
    Band* d = r.add(BandType::Detail, "D");
    d->addExpressionText("v")->setExpression("qConsulta.V");
    d->addExpressionText("n")->setExpression("copy(qConsulta.N,2,3)");
    const Document& doc = r.report.generate();
    // The float shows with a comma and no thousands separator, and 3.0 shows as "3". Copying 3
    // characters from position 2 of "xyz" keeps only "yz".
    EXPECT_EQ(fixture::textsOf(doc, "v"), QStringList({"1234,5", "3"}));
    EXPECT_EQ(fixture::textsOf(doc, "n"), QStringList({"bcd", "yz"}));
}

} // namespace
