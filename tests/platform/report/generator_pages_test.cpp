// Pages: overflow, page headers and footers, empty reports, page numbers,
// and what a placed band keeps.

#include "reportfixture.h"

#include "report/metrics.h"

#include <QRegularExpression>
#include <cmath>

#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::report;
using namespace kovrel::report::fixture;
using db::FieldType;

namespace {

std::unique_ptr<db::MemoryDataset> numbers(int count) {
    // Builds a dataset with one integer field N holding 1 to count; a count of 0 gives an empty
    // dataset.
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{i});
    return dataset({{"N", FieldType::Integer}}, rows);
}

// A4 with 10 mm margins: 1046.9 px inside. Header 50 and footer 40 leave
// 956.9 px: nine details of 100 px a page.
class Overflow : public ::testing::Test {
protected:
    void SetUp() override {
        // At nine a page, 20 records give 9, 9 and 2 details, so three pages.
        q = numbers(20);
        r.report.setDataset(q.get(), "q");
        r.add(BandType::PageHeader, "PH", 50);
        d = r.add(BandType::Detail, "D", 100);
        r.add(BandType::PageFooter, "PF", 40);
    }
    RecordingReport r;
    std::unique_ptr<db::MemoryDataset> q;
    Band* d = nullptr;
};

TEST_F(Overflow, ABandThatDoesNotFitMovesOnWithoutFiringAgain) {
    const Document& doc = r.report.generate();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(r.events.count("bp D"), 20);
    EXPECT_EQ(r.events.count("ap D"), 20);
    // The tenth record: asked once, then the page turns, then it prints.
    qsizetype tenth = -1;
    // Each search starts after the previous hit, and the first one, from -1, starts at index 0.
    for (int i = 0; i < 10; ++i)
        tenth = r.events.indexOf("bp D", tenth + 1);
    EXPECT_EQ(r.events.mid(tenth, 6),
              QStringList({"bp D", "bp PF", "ap PF", "bp PH", "ap PH", "ap D"}));

    const QRectF inside = r.report.page().printableRect();
    int details = 0;
    // Each page starts with the header at the top of the printable area and ends with the footer
    // flush with its bottom; 1e-9 allows for rounding.
    for (const Page& page : doc.pages) {
        ASSERT_GE(page.bands.size(), 2u);
        EXPECT_EQ(page.bands.front().name, "PH");
        EXPECT_DOUBLE_EQ(page.bands.front().rect.top(), inside.top());
        const BandPlacement& footer = page.bands.back();
        EXPECT_EQ(footer.name, "PF");
        EXPECT_DOUBLE_EQ(footer.rect.bottom(), inside.bottom());
        for (const auto& b : page.bands)
            if (b.name == "D") {
                ++details;
                EXPECT_LE(b.rect.bottom(), footer.rect.top() + 1e-9);
            }
    }
    EXPECT_EQ(details, 20);
    // Only page 1's details are counted here, and nine fit: 9 × 100 = 900 ≤ 956.9, while a tenth
    // would need 1000.
    EXPECT_EQ(placedBands(doc).filter(QRegularExpression("^1 D$")).size(), 9);
}

TEST_F(Overflow, ABandTallerThanAPageGetsAPageOfItsOwn) {
    q = numbers(3);
    r.report.setDataset(q.get(), "q");
    // A 5000 px detail fits on no page, so each of the three records gets a page of its own and is
    // still asked only once.
    d->setHeight(5000);
    const Document& doc = r.report.generate();
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(r.events.count("bp D"), 3);
}

// A word-wrapped label with auto-size in a detail band of 20 px.
class Growing : public Overflow {
protected:
    void SetUp() override {
        Overflow::SetUp();
        d->setHeight(20);
        note = d->addLabel("note");
        // The label starts one line high; auto-size with word wrap makes it as tall as its wrapped
        // text.
        note->setGeometry(10, 2, 120, lineHeight(FontSpec{}));
        note->setWordWrap(true);
        note->setAutoSize(true);
    }
    static QString words(int n) {
        QStringList w;
        for (int i = 0; i < n; ++i)
            w << QStringLiteral("palavra%1").arg(i);
        return w.join(u' ');
    }
    Label* note = nullptr;
};

TEST_F(Growing, TheBandGrowsWithItsLabelAndNothingOverprints) {
    note->setText(words(40)); // several lines, far more than 20 px
    // The grown height is the label's bottom rounded up; the band must be exactly this tall on
    // every page.
    const double grown = std::ceil(note->geometry().bottom());
    ASSERT_GT(grown, 100);
    const Document& doc = r.report.generate();
    EXPECT_EQ(r.events.count("bp D"), 20);
    EXPECT_EQ(textsOf(doc, "note").size(), 20);
    for (const Page& page : doc.pages) {
        const BandPlacement& footer = page.bands.back();
        ASSERT_EQ(footer.name, "PF");
        double previousBottom = -1;
        for (const auto& b : page.bands) {
            if (b.name != "D")
                continue;
            EXPECT_DOUBLE_EQ(b.rect.height(), grown);
            EXPECT_LE(b.rect.bottom(), footer.rect.top() + 1e-9) << "overprints the footer";
            if (previousBottom >= 0) {
                // Bands on a page must not overlap: each detail starts at or below the previous
                // one's bottom.
                EXPECT_GE(b.rect.top(), previousBottom - 1e-9) << "overprints the band above";
            }
            previousBottom = b.rect.bottom();
        }
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item); t && t->name == "note") {
                // The whole text appears in every copy, since each band fits on a page whole.
                EXPECT_EQ(t->text, words(40)) << "nothing cut where it fits";
                EXPECT_LE(t->rect.bottom(), footer.rect.top() + 1e-9);
            }
    }
}

// Texts too long for the page, or for a fixed box, end in a mark.
TEST_F(Growing, TextThatCannotFitIsCutWithAMark) {
    // One record only, so exactly one note is placed.
    q = numbers(1);
    r.report.setDataset(q.get(), "q");
    struct Case {
        const char* label;
        bool autoSize;
        int words;
    } const cases[] = {{"taller than a page", true, 2000}, {"fixed box", false, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        note->setAutoSize(c.autoSize);
        note->setGeometry(10, 2, 120, lineHeight(FontSpec{}) * 2);
        note->setText(words(c.words));
        const Document& doc = r.report.generate();
        ASSERT_EQ(textsOf(doc, "note").size(), 1);
        const Page& page = doc.pages.front();
        const TextItem* t = firstText(page, "note");
        ASSERT_NE(t, nullptr);
        // The cut text ends in an ellipsis and, apart from blanks before the mark, is a prefix of
        // the full text.
        EXPECT_TRUE(t->text.endsWith(QChar(0x2026))) << t->text.right(20).toStdString();
        EXPECT_TRUE(words(c.words).startsWith(t->text.chopped(1).trimmed()));
        // The cut must leave room for the mark itself: the wrapped text, ellipsis included, fits
        // within the box's height.
        EXPECT_LE(textSize(t->font, t->text, t->rect.width()).height(), t->rect.height() + 1e-6)
            << "the mark itself shows";
        EXPECT_LE(t->rect.bottom(), page.bands.back().rect.top() + 1e-9);
    }
}

TEST_F(Overflow, FirstPageHeaderAndLastPageFooterOptions) {
    struct Case {
        bool firstHeader, lastFooter;
        int headers, footers;
        bool headerOnFirst, footerOnLast;
    };
    // With three pages, dropping the first page's header leaves two headers, and dropping the last
    // page's footer leaves two footers.
    for (const Case& c :
         {Case{true, true, 3, 3, true, true}, Case{false, true, 2, 3, false, true},
          Case{true, false, 3, 2, true, false}, Case{false, false, 2, 2, false, false}}) {
        SCOPED_TRACE(QStringLiteral("first header %1, last footer %2")
                         .arg(c.firstHeader)
                         .arg(c.lastFooter)
                         .toStdString());
        r.report.options().firstPageHeader = c.firstHeader;
        r.report.options().lastPageFooter = c.lastFooter;
        // Cleared for each case, because the same report is generated again.
        r.events.clear();
        const Document& doc = r.report.generate();
        ASSERT_EQ(doc.pageCount(), 3);
        const QStringList placed = placedBands(doc);
        EXPECT_EQ(placed.filter(QRegularExpression(" PH$")).size(), c.headers);
        EXPECT_EQ(placed.filter(QRegularExpression(" PF$")).size(), c.footers);
        EXPECT_EQ(placed.contains("1 PH"), c.headerOnFirst);
        EXPECT_EQ(placed.contains("3 PF"), c.footerOnLast);
        EXPECT_EQ(r.events.count("bp PF"), c.footers); // no footer: not even asked
    }
}

// A header at the bottom of page 1 (header 30 and its child 10 end at
// 890 of 956.9) whose first printed row (100) does not fit there.
TEST(KeepWithNext, AHeaderMovesToTheNextPageWithItsFirstRow) {
    struct Case {
        const char* what;
        bool keep;
        int suppressedRows;
        QStringList placed;
    };
    // Not kept: PH ends at 50, D at 900, SH at 930 and SHC at 940, so a 100 px row would end at
    // 1040, below the footer's top at 1006.9. Kept: SH and SHC move to page 2, under its header.
    const QStringList moved{"1 PH", "1 D", "1 PF", "2 PH", "2 SH", "2 SHC", "2 S"};
    const Case cases[] = {
        {"header kept with its row", true, 0, moved},
        {"header waits for the first printed row", true, 1, moved},
        {"header not kept", false, 0, {"1 PH", "1 D", "1 SH", "1 SHC", "1 PF", "2 PH", "2 S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingReport r;
        auto rows = numbers(2);
        r.add(BandType::PageHeader, "PH", 50);
        r.add(BandType::Detail, "D", 850);
        Band* sd = r.add(BandType::SubDetail, "S", 100);
        sd->setDataset(rows.get(), "qRows");
        Band* header = r.add(BandType::SubDetailHeader, "SH", 30);
        header->setKeepWithNext(c.keep);
        header->addLabel("lbTitulo")->setText("Mútuos");
        sd->setHeaderBand(header);
        r.add(BandType::Child, "SHC", 10)->setParentBand(header);
        r.add(BandType::PageFooter, "PF", 40);
        int asked = 0;
        // The first suppressedRows rows are suppressed; with one, the header waits for the second
        // row and moves with it.
        r.suppress["S"] = [&] { return asked++ < c.suppressedRows; };

        const Document& doc = r.report.generate();
        EXPECT_EQ(placedBands(doc).mid(0, c.placed.size()), c.placed);
        // The header fires once, even when it moves.
        EXPECT_EQ(r.events.count("bp SH"), 1);

        // The header's texts went with it, pointing at its band there.
        const size_t page = c.keep ? 1 : 0;
        const Page& p = doc.pages[page];
        const auto sh = std::find_if(p.bands.begin(), p.bands.end(),
                                     [](const BandPlacement& b) { return b.name == "SH"; });
        ASSERT_NE(sh, p.bands.end());
        const double top = r.report.page().printableRect().top();
        // The header starts right under the page header (50) when kept, or after the detail (50 +
        // 850 = 900) when not.
        EXPECT_DOUBLE_EQ(sh->rect.top(), top + (c.keep ? 50 : 900));
        int titles = 0;
        for (size_t i = 0; i < doc.pages.size(); ++i)
            for (const Primitive& item : doc.pages[i].items)
                if (const auto* t = std::get_if<TextItem>(&item); t && t->name == "lbTitulo") {
                    ++titles;
                    EXPECT_EQ(i, page);
                    // t->band indexes the bands of the page the text is on and must point at SH
                    // there.
                    EXPECT_EQ(p.bands[size_t(t->band)].name, "SH");
                    EXPECT_DOUBLE_EQ(t->rect.top(), sh->rect.top());
                }
        EXPECT_EQ(titles, 1);
    }
}

TEST(PrintIfEmpty, DecidesWhetherAnEmptyDatasetGivesAPage) {
    for (bool printIfEmpty : {true, false}) {
        SCOPED_TRACE(printIfEmpty);
        // An empty dataset, so no group or detail ever fires.
        auto q = numbers(0);
        RecordingReport r;
        r.report.setDataset(q.get(), "q");
        r.report.setPrintIfEmpty(printIfEmpty);
        r.add(BandType::PageHeader, "PH");
        Band* g = r.add(BandType::GroupHeader, "G");
        g->setExpression("q.N");
        r.add(BandType::Detail, "D");
        g->setFooterBand(r.add(BandType::GroupFooter, "F"));
        r.add(BandType::Summary, "S");
        r.add(BandType::PageFooter, "PF");
        const Document& doc = r.report.generate();
        // With printIfEmpty the page still shows the header, summary and footer, but no group
        // footer; without it no page is made, though the "report" event still fires.
        if (printIfEmpty)
            EXPECT_EQ(placedBands(doc), QStringList({"1 PH", "1 S", "1 PF"}));
        else
            EXPECT_EQ(doc.pageCount(), 0);
        EXPECT_TRUE(r.events.contains("report"));
        EXPECT_FALSE(r.events.contains("bp D"));
        EXPECT_FALSE(r.events.contains("bp G"));
    }
}

TEST(PageNumbers, ResolveOnceTheRunHasEnded) {
    auto q = numbers(25);
    RecordingReport r;
    r.report.setDataset(q.get(), "q");
    // There is no page header, so the 40 px footer leaves 1006.9 px, ten 100 px details a page: 25
    // records give 10, 10 and 5 on three pages.
    r.add(BandType::Detail, "D", 100);
    Band* pf = r.add(BandType::PageFooter, "PF", 40);
    SystemData* number = pf->addSystemData("num");
    number->setKind(SystemDataKind::PageNumber);
    // The text comes before the number: "Página: " then 1, 2 and 3.
    number->setText("Página: ");
    SystemData* count = pf->addSystemData("count");
    count->setKind(SystemDataKind::PageCount);
    count->setText("de ");
    // Auto-size, right alignment and alignment to the band's right edge: the box is measured on
    // the final "de 3" and placed flush right.
    count->setAutoSize(true);
    count->setAlignment(Alignment::Right);
    count->setAlignToBand(AlignToBand::Right);
    SystemData* date = pf->addSystemData("date");
    // This item keeps its default kind, which the expected value shows to be the date.
    date->setText("Data: ");
    SystemData* time = pf->addSystemData("time");
    time->setKind(SystemDataKind::Time);

    const Document& doc = r.report.generate();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(textsOf(doc, "num"), QStringList({"Página: 1", "Página: 2", "Página: 3"}));
    EXPECT_EQ(textsOf(doc, "count"), QStringList({"de 3", "de 3", "de 3"}));
    EXPECT_EQ(textsOf(doc, "date").front(), "Data: 24/04/2013");
    EXPECT_EQ(textsOf(doc, "time").front(), "09:05:07");
    // Sized to its final text, flush with the band's right edge.
    const TextItem* c = firstText(doc.pages[1], "count");
    const BandPlacement& band = doc.pages[1].bands.back();
    EXPECT_NEAR(c->rect.right(), band.rect.right(), 1e-9);
    EXPECT_NEAR(c->rect.width(), std::ceil(textWidth(count->font(), "de 3")), 1e-9);
}

TEST(Placement, CopiesWhatTheBandShowsWhenPlaced) {
    auto q = numbers(3);
    RecordingReport r;
    r.report.setDataset(q.get(), "q");
    Band* d = r.add(BandType::Detail, "D");
    Label* label = d->addLabel("lbl");
    // The hook runs before each detail is placed and changes the label, height and colour;
    // placement must copy these values then, since the hook changes them again for the next
    // record.
    d->beforePrint = [&](Band& band, bool&) {
        const qint64 n = q->fieldByName("N")->asInteger();
        label->setText(QStringLiteral("linha %1").arg(n));
        label->setBold(n == 2);
        band.setHeight(10 + n);
        // Odd records get grey and even ones white.
        band.setColor(n % 2 ? QColor(0xDF, 0xDF, 0xDF) : QColor(Qt::white));
    };
    const Document& doc = r.report.generate();
    const Page& page = doc.pages.at(0);
    EXPECT_EQ(textsOf(doc, "lbl"), QStringList({"linha 1", "linha 2", "linha 3"}));
    ASSERT_EQ(page.bands.size(), 3u);
    // Height is 10 + N: 11 for the first record and 13 for the third; the second band starts where
    // the first ends.
    EXPECT_DOUBLE_EQ(page.bands[0].rect.height(), 11);
    EXPECT_DOUBLE_EQ(page.bands[2].rect.height(), 13);
    EXPECT_DOUBLE_EQ(page.bands[1].rect.top(), page.bands[0].rect.bottom());
    std::vector<bool> bold;
    int fills = 0;
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item))
            bold.push_back(t->font.bold);
        if (const auto* f = std::get_if<RectItem>(&item)) {
            ++fills;
            EXPECT_EQ(f->fill, QColor(0xDF, 0xDF, 0xDF));
        }
    }
    // Only record 2 is bold.
    EXPECT_EQ(bold, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(fills, 2); // white paints nothing
}

TEST(Placement, FramesAndPageFrameBecomeLines) {
    RecordingReport r;
    Band* d = r.add(BandType::Detail, "D", 30);
    d->frame().top = true;
    d->frame().bottom = true;
    d->frame().width = 2;
    // Frame::all gives the page frame all four sides.
    r.report.page().frame = Frame::all();
    const Document& doc = r.report.generate();
    const QRectF inside = r.report.page().printableRect();
    std::vector<LineItem> lines;
    for (const auto& item : doc.pages.at(0).items)
        if (const auto* l = std::get_if<LineItem>(&item))
            lines.push_back(*l);
    // Six lines: the band's top and bottom, then the page frame's four sides. The band sits at the
    // top of the printable area, so its top line runs along the page's top edge with the band's
    // width of 2, and its bottom line is 30 lower.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].from, inside.topLeft());
    EXPECT_EQ(lines[0].to, inside.topRight());
    EXPECT_DOUBLE_EQ(lines[0].width, 2);
    EXPECT_DOUBLE_EQ(lines[1].from.y(), inside.top() + 30);
}

// Flattens a document into band and text positions, so two runs can be compared as lists.
QStringList describe(const Document& doc) {
    QStringList out;
    for (const Page& page : doc.pages) {
        for (const auto& b : page.bands)
            out << QStringLiteral("band %1 %2,%3")
                       .arg(b.name)
                       .arg(b.rect.top())
                       .arg(b.rect.height());
        for (const auto& item : page.items)
            if (const auto* t = std::get_if<TextItem>(&item))
                out << QStringLiteral("text %1 %2,%3")
                           .arg(t->text)
                           .arg(t->rect.left())
                           .arg(t->rect.top());
    }
    return out;
}

TEST(Regeneration, GivesTheSameDocumentAndStartsAfresh) {
    auto q = numbers(30);
    RecordingReport r;
    r.report.setDataset(q.get(), "q");
    Band* g = r.add(BandType::GroupHeader, "G", 30);
    // Groups by the first character of N: 1 to 9 each break, then 10–19 share "1", 20–29 share "2"
    // and 30 is "3", so 12 group headers; going from 9 to 10 breaks back to "1".
    g->setExpression("copy(q.N,1,1)");
    Band* d = r.add(BandType::Detail, "D", 40);
    DataText* n = d->addDataText("n");
    n->setDataset(q.get());
    n->setDataField("N");
    Band* pf = r.add(BandType::PageFooter, "PF");
    pf->addSystemData("count")->setKind(SystemDataKind::PageCount);

    // The second run must give the same pages and events, so nothing may carry over from the first
    // run: not the dataset position, the group values or the page count.
    const QStringList first = describe(r.report.generate());
    const QStringList firstEvents = r.events;
    r.events.clear();
    const QStringList second = describe(r.report.generate());
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstEvents, r.events);
    // One "report" event, because the events were cleared between the runs.
    EXPECT_EQ(r.events.count("report"), 1);
    EXPECT_GT(r.report.document().pageCount(), 1);
}

TEST(DataTexts, ShowTheFieldThroughItsDisplayFormat) {
    auto q = dataset({{"V", FieldType::Float}, {"S", FieldType::String, 10}},
                     {{1234.5, "abc"}, {-2.0, QVariant()}});
    // Three sections, for positive, negative and zero values; the negative section wraps the value
    // in brackets without a sign.
    q->fieldByName("V")->setDisplayFormat("###,###,##0.00;(###,###,##0.00);0.00");
    RecordingReport r;
    r.report.setDataset(q.get(), "q");
    Band* d = r.add(BandType::Detail, "D");
    for (const char* f : {"V", "S"}) {
        DataText* t = d->addDataText(f);
        t->setDataset(q.get());
        t->setDataField(f);
    }
    const Document& doc = r.report.generate();
    // The format's comma and dot come out as a dot for thousands and a comma for decimals, and -2
    // uses the bracketed section; a null text shows as empty.
    EXPECT_EQ(textsOf(doc, "V"), QStringList({"1.234,50", "(2,00)"}));
    EXPECT_EQ(textsOf(doc, "S"), QStringList({"abc", ""}));
}

} // namespace
