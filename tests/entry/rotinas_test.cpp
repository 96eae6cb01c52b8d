// The ERP routines behind the report: the tree code written with a mask
// and the realised amount of an account's sub-tree.
#include "db/query.h"
#include "db/storedproc.h"
#include "entrysupport.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using namespace entrytest;
using kovrel::testing::FixtureDb;

namespace {

// Runs f1_conta_contabil in a one-row select from dual. The code is bound as parameter xCod, so a
// null QVariant reaches the routine as NULL. The mask is written into the SQL text as a quoted
// literal, so an empty mask arrives as ''. The result is read back as a QVariant, so a null answer
// stays distinguishable from text.
QVariant contaContabil(FixtureDb& fx, const QVariant& code, const QString& mask) {
    kovrel::db::Query q(&fx.connection());
    q.setSql("select f1_conta_contabil(:xCod, '" + mask + "') as R from dual");
    q.paramByName("xCod").setValue(code);
    q.open();
    return q.fieldByName("R")->value();
}

// Each '#' of the mask takes the next digit, and other characters are copied. For example,
// "1001001" in "##.##.###" gives 10, 01, 001 joined by dots. Output stops after the last digit, so
// "1001" in "#.##.###..." is "1.00.1" with no trailing dot. Digits beyond the mask go after the
// last group: "12.345678". An empty mask returns the code unchanged, and a null code stays null.
TEST(Rotinas, ContaContabilWritesTheCodeIntoTheMask) {
    FixtureDb fx;
    struct {
        QVariant code;
        const char* mask;
        QVariant formatted;
    } const cases[] = {
        {"1001001", "##.##.###", "10.01.001"},
        {"10", "##.##.###", "10"},
        {"1001", "#.##.###.####.####.####", "1.00.1"},
        {"1001001", "", "1001001"},         // '' is NULL: the code as stored
        {"12345678", "##.##", "12.345678"}, // beyond the mask: appended
        {"1001", "(##)-##", "(10)-01"},
        {QVariant(), "##.##", QVariant()},
    };
    // EXPECT_EQ compares QVariants, so a null expected value only matches a null answer, not an
    // empty string.
    for (const auto& c : cases)
        EXPECT_EQ(contaContabil(fx, c.code, c.mask), c.formatted)
            << c.code.toString().toStdString() << " " << c.mask;
}

// Rows go in shuffled, all under parent 0, so only the ORDER BY decides the order read back. For
// each of three masks, a parent must precede its children and siblings must come in numeric order:
// 10, 10.01, 10.01.001, 10.01.002, 10.02, 20.
TEST(Rotinas, OrderingByTheFormattedCodeIsTreeOrder) {
    FixtureDb fx;
    const QStringList tree = {"10", "1001", "1001001", "1001002", "1002", "20", "2001"};
    // Gives each inserted row a distinct CODCCCONTASFILHO.
    int id = 1;
    for (const char* code : {"2001", "1002", "1001002", "10", "20", "1001001", "1001"})
        fx.insert("FILHOCCCONTAS", {{"CODEMPRESA", 1},
                                    {"CODCCCONTASPAI", 0},
                                    {"CODCCCONTASFILHO", id++},
                                    {"CODARVORE", code}});
    for (const char* mask : {"#.##.###.####.####.####", "##.##.###", "#.##.##.###.###"}) {
        kovrel::db::Query q(&fx.connection());
        q.setSql(QStringLiteral("select CodArvore from FilhoCCContas order by "
                                "f1_conta_contabil(CodArvore, '%1')")
                     .arg(mask));
        q.open();
        QStringList order;
        for (; !q.eof(); q.next())
            order << q.field(0)->asString();
        EXPECT_EQ(order, tree) << mask;
    }
}

// Two companies with the same tree; entries in and around March 2013.
class BuscaRealizado : public ::testing::Test {
protected:
    // Builds the same five accounts in companies 1 and 2, with ids 10 to 20 and parents given by
    // id: 10 → 11 → 12, 10 → 13, and 20 standalone. All entries are in company 1 except the 7 in
    // company 2, so company filters and "%" give different sums.
    BuscaRealizado() {
        for (int empresa : {1, 2}) {
            addAccount(fx, empresa, 10, 0, "10", "Receitas", 1);
            addAccount(fx, empresa, 11, 10, "1001", "Vendas", 2);
            addAccount(fx, empresa, 12, 11, "1001001", "Balcão", 3);
            addAccount(fx, empresa, 13, 10, "1002", "Juros", 2);
            addAccount(fx, empresa, 20, 0, "20", "Despesas", 1);
        }
        // Both bounds of the period are inclusive. The 1000s, one second outside either end, must
        // never be counted.
        addEntry(fx, 1, 12, "2013-03-01 00:00:00", 100);  // first instant of the period
        addEntry(fx, 1, 11, "2013-03-15 12:00:00", 10);   // on a parent account itself
        addEntry(fx, 1, 13, "2013-03-31 23:59:59", 1.25); // last instant
        addEntry(fx, 1, 13, "2013-04-01 00:00:00", 1000); // after
        addEntry(fx, 1, 12, "2013-02-28 23:59:59", 1000); // before
        addEntry(fx, 1, 20, "2013-03-10 00:00:00", -50);
        addEntry(fx, 2, 12, "2013-03-10 00:00:00", 7);
    }

    // Calls CORTESA_BUSCA_REALIZADO over March 2013, from midnight on the first to the last second
    // of the 31st, and returns the output XSOMA. empresa and arvore go in as given, so "%", null
    // and "" reach the routine unchanged.
    QVariant soma(const QVariant& empresa, const QVariant& arvore) {
        kovrel::db::StoredProc p(&fx.connection(), "CORTESA_BUSCA_REALIZADO");
        p.paramByName("XCODEMPRESA").setValue(empresa);
        p.paramByName("XCODARVORE").setValue(arvore);
        p.paramByName("XLIMINF").setAsDateTime(kovrel::testing::date("2013-03-01"));
        p.paramByName("XLIMSUP").setAsDateTime(kovrel::testing::dateTime("2013-03-31 23:59:59"));
        p.execProc();
        return p.paramByName("XSOMA").value();
    }

    FixtureDb fx;
};

// Company 1 under "10" is 100 (on 1001001) + 10 (on 1001 itself) + 1.25 (on 1002) = 111.25; the
// -50 under "20" and the out-of-period 1000s are excluded. "%" spans both companies: 111.25 + 7 =
// 118.25, and 100 + 7 = 107 for 1001001. An unknown company, an unknown code, a null code and an
// empty code all read as 0.
TEST_F(BuscaRealizado, SumsTheSubTreeOfTheCompanyInThePeriod) {
    struct {
        const char* empresa;
        QVariant arvore;
        double expected;
    } const cases[] = {
        {"1", "10", 111.25}, {"1", "1001", 110}, {"1", "1001001", 100}, {"1", "1002", 1.25},
        {"1", "20", -50},    {"2", "10", 7},     {"%", "10", 118.25},   {"%", "1001001", 107},
        {"3", "10", 0},      {"1", "1003", 0},   {"1", QVariant(), 0},  {"1", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(soma(c.empresa, c.arvore).toDouble(), c.expected)
            << c.empresa << " " << c.arvore.toString().toStdString();
}

} // namespace

namespace {

// A report asks for every account of one period in turn: what it is told
// follows each change of period, company and data in between.
TEST_F(BuscaRealizado, EachAnswerFollowsThePeriodAndTheData) {
    // Each call must see the current data and arguments. The 0.5 added on 1002 makes 1.75, and
    // 111.75 under "10". The delete removes account 12's rows in both companies, so company 1
    // drops by 100 to 11.75 and "%" on 1001001 is 0.
    EXPECT_DOUBLE_EQ(soma("1", "10").toDouble(), 111.25);
    addEntry(fx, 1, 13, "2013-03-20 10:00:00", 0.5); // written between two calls
    EXPECT_DOUBLE_EQ(soma("1", "1002").toDouble(), 1.75);
    EXPECT_DOUBLE_EQ(soma("1", "10").toDouble(), 111.75);
    EXPECT_DOUBLE_EQ(soma("2", "10").toDouble(), 7);
    fx.exec("delete from LANCAMENTOREALIZADO where CODCCCONTAS = 12");
    EXPECT_DOUBLE_EQ(soma("1", "10").toDouble(), 11.75);
    EXPECT_DOUBLE_EQ(soma("%", "1001001").toDouble(), 0);

    // One StoredProc is reused. In April only the 1000 on 1002 at 2013-04-01 00:00:00 falls
    // inside. Clearing XLIMINF and running again must give 0, not everything up to the upper
    // bound.
    kovrel::db::StoredProc p(&fx.connection(), "CORTESA_BUSCA_REALIZADO");
    p.paramByName("XCODEMPRESA").setAsString("1");
    p.paramByName("XCODARVORE").setAsString("10");
    p.paramByName("XLIMINF").setAsDateTime(kovrel::testing::date("2013-04-01"));
    p.paramByName("XLIMSUP").setAsDateTime(kovrel::testing::dateTime("2013-04-30 23:59:59"));
    p.execProc();
    EXPECT_DOUBLE_EQ(p.paramByName("XSOMA").asFloat(), 1000);
    p.paramByName("XLIMINF").clear();
    p.execProc();
    EXPECT_DOUBLE_EQ(p.paramByName("XSOMA").asFloat(), 0);
}

// Money is summed in decimal: 0,10 + 0,20 on an account and under its
// parent is 0,30, not the binary sum beside it; whole numbers stay whole.
TEST_F(BuscaRealizado, SomasDecimaisDeDinheiro) {
    // EXPECT_EQ is exact. Company 2's 0.1 + 0.2 on 1002 must come back as the double for 0.3.
    // 1001001 gives 7 + 0.3 = 7.3, and "10" gives 7.3 + 0.3 = 7.6. "%" on 1002 adds company 1's
    // 1.25 to reach 1.55, and company 1's 1001 stays exactly 110.
    addEntry(fx, 2, 13, "2013-03-05 00:00:00", 0.1);
    addEntry(fx, 2, 13, "2013-03-06 00:00:00", 0.2);
    addEntry(fx, 2, 12, "2013-03-07 00:00:00", 0.3);
    EXPECT_EQ(soma("2", "1002").toDouble(), 0.3);
    EXPECT_EQ(soma("2", "1001001").toDouble(), 7.3);
    EXPECT_EQ(soma("2", "10").toDouble(), 7.6);
    EXPECT_EQ(soma("%", "1002").toDouble(), 1.55);
    EXPECT_EQ(soma("1", "1001").toDouble(), 110);
}

} // namespace
