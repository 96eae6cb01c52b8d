// What observers (grids, lookups) hear of a dataset: walks inside
// disableControls/enableControls and Locate tell them once where they
// ended; a table's refresh tells them once that the rows changed.
#include "db/table.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

using namespace kovrel;
using Change = db::Dataset::Change;

namespace {

// Keeps every Change the dataset reports to its listeners, in the order heard, so a case can
// compare the exact sequence.
struct Heard {
    explicit Heard(db::Dataset& d) {
        d.addListener([this](Change c) { changes.push_back(c); });
    }
    std::vector<Change> changes;
};

// The dataset holds 1 to count in its one column N, so a row's value is also its number; once
// opened the cursor is on 1, which is where "nothing happened" ends.
std::unique_ptr<db::MemoryDataset> numbers(int count) {
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{i});
    auto d = std::make_unique<db::MemoryDataset>(
        QList<db::MemoryDataset::Column>{{"N", db::FieldType::Integer}}, rows);
    d->open();
    return d;
}

} // namespace

TEST(DatasetNotices, WalksWithControlsDisabledAreHeardOnceAtTheEnd) {
    const struct {
        const char* what;
        std::function<void(db::MemoryDataset&)> walk;
        std::vector<Change> heard;
        // The value of N under the cursor after the walk.
        int endsOn;
    } cases[] = {
        {"walk",
         [](db::MemoryDataset& d) {
             d.disableControls();
             // After next runs past the last row, eof holds and the field still reads 50.
             for (d.first(); !d.eof(); d.next()) {
             }
             d.enableControls();
         },
         {Change::Scrolled},
         50},
        {"nested",
         [](db::MemoryDataset& d) {
             // Nested disables need as many enables; only the outer enable notifies, after prior
             // has moved from 50 to 49.
             d.disableControls();
             d.disableControls();
             d.last();
             d.enableControls();
             d.prior();
             d.enableControls();
         },
         {Change::Scrolled},
         49},
        {"rows changed meanwhile",
         [](db::MemoryDataset& d) {
             d.disableControls();
             d.next();
             // A row appended while controls are off turns the one notice into DataChanged instead
             // of Scrolled; the cursor still goes 1, 2, 3.
             d.appendRow({51});
             d.next();
             d.enableControls();
         },
         {Change::DataChanged},
         3},
        {"nothing happened",
         [](db::MemoryDataset& d) {
             // With no move and no change, enabling tells observers nothing.
             d.disableControls();
             d.enableControls();
         },
         {},
         1},
        {"locate found",
         [](db::MemoryDataset& d) { EXPECT_TRUE(d.locate(QStringLiteral("N"), 40)); },
         {Change::Scrolled},
         40},
        {"locate missed",
         [](db::MemoryDataset& d) {
             d.disableControls();
             // Bookmark 9 lands on N = 10, and the locate that misses adds a second Scrolled while
             // leaving the cursor there.
             d.gotoBookmark(9);
             d.enableControls();
             EXPECT_FALSE(d.locate(QStringLiteral("N"), 99));
         },
         {Change::Scrolled, Change::Scrolled},
         10},
    };
    for (const auto& c : cases) {
        // A fresh dataset and listener for each case, so no cursor or notice carries over.
        auto d = numbers(50);
        Heard heard(*d);
        c.walk(*d);
        EXPECT_EQ(heard.changes, c.heard) << c.what;
        EXPECT_EQ(d->field(0)->asInteger(), c.endsOn) << c.what;
        // Each case ends with its enables matching its disables.
        EXPECT_FALSE(d->controlsDisabled()) << c.what;
    }
}

// Refreshing a table read as a whole: one notice of changed rows, however
// many rows, and the cursor back on its row.
TEST(DatasetNotices, TableRefreshAndPostNotifyOnce) {
    kovrel::testing::FixtureDb fx;
    QList<QVariantList> rows;
    for (int i = 1; i <= 200; ++i)
        rows.append(QVariantList{i, QStringLiteral("Empresa %1").arg(i)});
    fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, rows);
    db::Table t(&fx.connection(), QStringLiteral("EMPRESA"));
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("CODEMPRESA"), 120));

    Heard heard(t);
    t.refresh();
    EXPECT_EQ(std::count(heard.changes.begin(), heard.changes.end(), Change::DataChanged), 1);
    EXPECT_EQ(t.recordCount(), 200);
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODEMPRESA"))->asInteger(), 120);

    heard.changes.clear();
    t.edit();
    t.setFieldValue(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Nova"));
    // Clearing again here drops what edit and setFieldValue reported, so only the post's notices
    // are counted.
    heard.changes.clear();
    t.post();
    EXPECT_EQ(std::count(heard.changes.begin(), heard.changes.end(), Change::DataChanged), 1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("RAZAOSOCIAL"))->asString(), QStringLiteral("Nova"));
    // Position 119 is company 120, so row access shows the posted name without moving the cursor.
    EXPECT_EQ(t.valueAt(119, 1), QVariant(QStringLiteral("Nova")));
}
