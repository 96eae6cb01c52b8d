// The order in which a run fires and prints bands: groups, children,
// sub-details.

#include "report/document/errors.h"
#include "reportfixture.h"

#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::report;
using namespace kovrel::report::fixture;
using db::FieldType;

namespace {

QStringList split(const char* s) {
    // Splits on commas only; trimmed then removes the spaces after them, so expectations can be
    // written as readable lists.
    return QString::fromUtf8(s).split(u',', Qt::SkipEmptyParts);
}

QStringList trimmed(QStringList l) {
    for (auto& s : l)
        s = s.trimmed();
    return l;
}

// Compares an event list with a comma-separated expectation; for example "bp D, ap D" becomes {"bp
// D", "ap D"}.
#define EXPECT_EVENTS(actual, expected) EXPECT_EQ((actual), trimmed(split(expected)))

class GroupReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows (1,x), (1,y), (2,y): B changes on the second row and A on the third, so each group
        // level breaks.
        q = dataset({{"A", FieldType::Integer}, {"B", FieldType::String, 5}},
                    {{1, "x"}, {1, "y"}, {2, "y"}});
        r.report.setDataset(q.get(), "qConsulta");
        Band* ph = r.add(BandType::PageHeader, "PH");
        // PHC is PH's child and prints right after it.
        r.add(BandType::Child, "PHC")->setParentBand(ph);
        r.add(BandType::ColumnHeader, "CH");
        g1 = r.add(BandType::GroupHeader, "G1");
        // G1 groups by A and G2 by B; the break order below shows G2 nested inside G1.
        g1->setExpression("qConsulta.A");
        g2 = r.add(BandType::GroupHeader, "G2");
        g2->setExpression("qConsulta.B");
        r.add(BandType::Detail, "D");
        g2->setFooterBand(r.add(BandType::GroupFooter, "F2"));
        g1->setFooterBand(r.add(BandType::GroupFooter, "F1"));
        r.add(BandType::Summary, "S");
        r.add(BandType::PageFooter, "PF");
    }

    RecordingReport r;
    std::unique_ptr<db::MemoryDataset> q;
    Band* g1 = nullptr;
    Band* g2 = nullptr;
};

TEST_F(GroupReport, FiresEveryBandInTheDocumentedOrder) {
    r.report.generate();
    // Row 1 opens both groups. Row 2 changes B, so F2 closes and G2 reopens. Row 3 changes A, so
    // F2 and F1 close and both headers reopen. After the last row both footers close before the
    // summary and the page footer.
    EXPECT_EVENTS(r.events, "report,"
                            "bp PH, ap PH, bp PHC, ap PHC, bp CH, ap CH,"
                            "bp G1, ap G1, bp G2, ap G2, bp D, ap D,"
                            "bp F2, ap F2, bp G2, ap G2, bp D, ap D,"
                            "bp F2, ap F2, bp F1, ap F1, bp G1, ap G1, bp G2, ap G2, bp D, ap D,"
                            "bp F2, ap F2, bp F1, ap F1, bp S, ap S, bp PF, ap PF");
}

TEST_F(GroupReport, OuterBreakBreaksInnerGroupAndFootersSeeTheOldGroup) {
    // Values of A and B as each group band sees them.
    QStringList seen;
    // The same hook is installed on all four group bands; it reads the dataset's current record,
    // so it shows which record each band prints against.
    for (Band* b : {g1, g2, g1->footerBand(), g2->footerBand()})
        b->beforePrint = [&](Band& band, bool&) {
            seen << QStringLiteral("%1 %2%3").arg(band.name(), q->fieldByName("A")->asString(),
                                                  q->fieldByName("B")->asString());
        };
    r.report.generate();
    // The third record keeps B = y but A changes: the inner group breaks
    // too, and both footers run on the second record (1, y).
    EXPECT_EVENTS(seen, "G1 1x, G2 1x, F2 1x, G2 1y, F2 1y, F1 1y, G1 2y, G2 2y, F2 2y, F1 2y");
}

// Each case builds its own dataset and report; headers is how many times the group opens, while
// the detail fires on all four rows.
TEST_F(GroupReport, GroupExpressionsCompareTypedValuesAndCopyText) {
    struct Case {
        const char* name;
        FieldType type;
        QVariantList values;
        const char* expression;
        int headers;
    };
    // 1.0 and 1 are one value in a float field, giving two groups, and null and 0 differ. "a", "A"
    // and "a " are three groups, since neither case nor trailing blanks are ignored. The first
    // three characters split ABC from ABD. A date-time's first ten characters are its day, so two
    // days give two groups.
    const Case cases[] = {
        {"numbers by value", FieldType::Float, {1.0, 1, 2.5, 2.5}, "qConsulta.V", 2},
        {"null is its own value",
         FieldType::Integer,
         {QVariant(), QVariant(), 0, 0},
         "qConsulta.V",
         2},
        {"texts exactly", FieldType::String, {"a", "A", "a ", "a "}, "qConsulta.V", 3},
        {"copy cuts the text",
         FieldType::String,
         {"ABC1", "ABC2", "ABD", "ABD"},
         "copy(qConsulta.V,1,3)",
         2},
        {"copy of a date-time groups by day",
         FieldType::DateTime,
         {QDateTime(QDate(2013, 4, 24), QTime(8, 0)), QDateTime(QDate(2013, 4, 24), QTime(17, 30)),
          QDateTime(QDate(2013, 4, 25), QTime(8, 0)), QDateTime(QDate(2013, 4, 25), QTime(9, 0))},
         "copy(qConsulta.V,1,10)",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantList> rows;
        for (const QVariant& v : c.values)
            rows.append(QVariantList{v});
        auto ds = dataset({{"V", c.type, 10}}, rows);
        RecordingReport rr;
        rr.report.setDataset(ds.get(), "qConsulta");
        rr.add(BandType::GroupHeader, "G")->setExpression(c.expression);
        rr.add(BandType::Detail, "D");
        rr.report.generate();
        EXPECT_EQ(rr.events.count("bp G"), c.headers);
        EXPECT_EQ(rr.events.count("bp D"), 4);
    }
}

TEST(GroupErrors, AnUnknownFieldOrDatasetEndsTheRun) {
    // An unknown field, an unknown dataset, an unclosed call and an unknown function each make
    // generate throw before any detail band fires.
    for (const char* expression : {"qConsulta.NOPE", "qOutra.A", "copy(qConsulta.A,1", "frob(1)"}) {
        SCOPED_TRACE(expression);
        auto q = dataset({{"A", FieldType::Integer}}, {{1}, {2}});
        RecordingReport r;
        r.report.setDataset(q.get(), "qConsulta");
        r.add(BandType::GroupHeader, "G")->setExpression(expression);
        r.add(BandType::Detail, "D");
        EXPECT_THROW(r.report.generate(), EReportError);
        EXPECT_FALSE(r.events.contains("bp D"));
    }
}

TEST(GroupFooterWithoutGroup, PrintsOnceAfterTheLastRecord) {
    struct Case {
        const char* name;
        QVariantList values;
        const char* events;
    };
    const Case cases[] = {
        {"records", {1, 2}, "report, bp D, ap D, bp D, ap D, bp F, ap F, bp FC, ap FC, bp S, ap S"},
        // No records, no footer: the summary alone.
        {"empty dataset", {}, "report, bp S, ap S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantList> rows;
        for (const QVariant& v : c.values)
            rows << QVariantList{v};
        auto q = dataset({{"A", FieldType::Integer}}, rows);
        RecordingReport r;
        r.report.setDataset(q.get(), "qConsulta");
        // Set so that the empty case still runs and prints the summary.
        r.report.setPrintIfEmpty(true);
        Band* g = r.add(BandType::GroupHeader, "G");
        g->setExpression("qConsulta.A");
        // The header is disabled, so it never fires or breaks, but its footer still prints once
        // after the last record, followed by the footer's child.
        g->setEnabled(false);
        r.add(BandType::Detail, "D");
        Band* f = r.add(BandType::GroupFooter, "F");
        g->setFooterBand(f);
        r.add(BandType::Child, "FC")->setParentBand(f);
        r.add(BandType::Summary, "S");
        r.report.generate();
        EXPECT_EVENTS(r.events, c.events);
    }
}

// Child bands: a chain PH -> C1 -> C2 under different switches.
TEST(ChildBands, FollowTheirParentOnlyWhenItPrinted) {
    struct Case {
        const char* name;
        std::function<void(RecordingReport&, Band* ph, Band* c1)> setup;
        const char* events;
        const char* placed;
    };
    // An "ap X -" event marks a band that was suppressed. A suppressed band's children are not
    // even asked, and a disabled band fires no event and keeps its children from firing too.
    const Case cases[] = {
        {"all print", [](auto&, Band*, Band*) {}, "bp PH, ap PH, bp C1, ap C1, bp C2, ap C2",
         "1 PH, 1 C1, 1 C2"},
        {"child suppressed skips its own child",
         [](RecordingReport& r, Band*, Band*) { r.suppress["C1"] = [] { return true; }; },
         "bp PH, ap PH, bp C1, ap C1 -", "1 PH"},
        {"parent suppressed",
         [](RecordingReport& r, Band*, Band*) { r.suppress["PH"] = [] { return true; }; },
         "bp PH, ap PH -", ""},
        {"parent disabled", [](auto&, Band* ph, Band*) { ph->setEnabled(false); }, "", ""},
        {"child disabled", [](auto&, Band*, Band* c1) { c1->setEnabled(false); }, "bp PH, ap PH",
         "1 PH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReport r;
        Band* ph = r.add(BandType::PageHeader, "PH");
        Band* c1 = r.add(BandType::Child, "C1");
        Band* c2 = r.add(BandType::Child, "C2");
        c2->setParentBand(c1);
        c1->setParentBand(ph);
        c.setup(r, ph, c1);
        const Document& doc = r.report.generate();
        // mid(1) drops the leading "report" event; placedBands gives one "page name" entry per
        // placed band.
        EXPECT_EVENTS(r.events.mid(1), c.events);
        EXPECT_EQ(placedBands(doc), trimmed(split(c.placed)));
    }
}

TEST(ChildBands, OfADetailFollowEachRecordThatPrinted) {
    auto q = dataset({{"A", FieldType::Integer}}, {{1}, {2}, {3}});
    RecordingReport r;
    r.report.setDataset(q.get());
    Band* d = r.add(BandType::Detail, "D");
    r.add(BandType::Child, "DC")->setParentBand(d);
    // Only the second record's detail is suppressed; its child is skipped with it, so D and DC
    // each appear twice.
    r.suppress["D"] = [&] { return q->fieldByName("A")->asInteger() == 2; };
    const Document& doc = r.report.generate();
    EXPECT_EQ(placedBands(doc), trimmed(split("1 D, 1 DC, 1 D, 1 DC")));
    EXPECT_EQ(r.events.count("bp DC"), 2);
}

class SubDetails : public ::testing::Test {
protected:
    void SetUp() override {
        master = dataset({{"M", FieldType::Integer}}, {{1}, {2}});
        // Two master rows and two sub-detail rows, so each master detail is followed by a header,
        // two rows and a footer.
        rows = dataset({{"V", FieldType::Integer}}, {{10}, {20}});
        r.report.setDataset(master.get(), "qMaster");
        r.add(BandType::Detail, "D");
        sd = r.add(BandType::SubDetail, "SD");
        sd->setDataset(rows.get(), "qRows");
        sd->setHeaderBand(r.add(BandType::SubDetailHeader, "SH"));
        sd->setFooterBand(r.add(BandType::SubDetailFooter, "SF"));
        r.add(BandType::Summary, "S");
    }
    RecordingReport r;
    std::unique_ptr<db::MemoryDataset> master, rows;
    Band* sd = nullptr;
};

TEST_F(SubDetails, PrintAfterEachDetailOfTheirMaster) {
    const Document& doc = r.report.generate();
    EXPECT_EQ(placedBands(doc),
              trimmed(split("1 D, 1 SH, 1 SD, 1 SD, 1 SF, 1 D, 1 SH, 1 SD, 1 SD, 1 SF, 1 S")));
}

TEST_F(SubDetails, WithEveryRowSuppressedStillPrintHeaderAndFooter) {
    // Every row is suppressed, yet the header and footer still print around the empty set for each
    // master row.
    r.suppress["SD"] = [] { return true; };
    const Document& doc = r.report.generate();
    EXPECT_EQ(placedBands(doc), trimmed(split("1 D, 1 SH, 1 SF, 1 D, 1 SH, 1 SF, 1 S")));
    // Each row was still asked, once.
    EXPECT_EQ(r.events.count("bp SD"), 4);
    // 4 is two master rows times two sub-detail rows, each marked as not printed.
    EXPECT_EQ(r.events.count("ap SD -"), 4);
}

TEST_F(SubDetails, OfAReportWithoutDatasetRunOnce) {
    // With no report dataset, the detail prints once and the sub-detail runs its rows once.
    r.report.setDataset(nullptr);
    // A second sub-detail reading the same rows, one level down.
    Band* nested = r.add(BandType::SubDetail, "SD2");
    nested->setDataset(master.get(), "qMaster2");
    // SD2 is mastered by SD, so both of its rows print after each SD row: 2 × 2 = 4 SD2 bands.
    nested->setMaster(sd);
    const Document& doc = r.report.generate();
    EXPECT_EQ(placedBands(doc),
              trimmed(split("1 D, 1 SH, 1 SD, 1 SD2, 1 SD2, 1 SD, 1 SD2, 1 SD2, 1 SF, 1 S")));
}

TEST_F(SubDetails, DisabledSubDetailFiresNothing) {
    // A disabled sub-detail also keeps its header and footer from firing.
    sd->setEnabled(false);
    r.report.generate();
    EXPECT_EVENTS(r.events, "report, bp D, ap D, bp D, ap D, bp S, ap S");
}

} // namespace
