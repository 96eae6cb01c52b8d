#include "db/resultstore.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace kovrel;

namespace {

// The rows of a statement over an in-memory database, stored as a query
// stores them; `dates` marks the columns read as dates.
db::ResultStore storeOf(const char* sql, std::vector<bool> dates = {}) {
    sqlite3* database = nullptr;
    sqlite3_open(":memory:", &database);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database, sql, -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    const int columns = sqlite3_column_count(stmt);
    dates.resize(size_t(columns), false);
    db::ResultStore store;
    store.reset(columns);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        store.appendRow(stmt, dates);
    sqlite3_finalize(stmt);
    sqlite3_close(database);
    store.finish();
    return store;
}

// A recursive count from 0 to n - 1 as column I.
std::string counting(int n, const std::string& select) {
    return "with recursive c(i) as (select 0 union all select i + 1 from c where i < " +
           std::to_string(n - 1) + ") select " + select + " from c";
}

} // namespace

TEST(DbResultStore, EveryKindReadsBackAsStored) {
    const qint64 lowest = std::numeric_limits<qint64>::min();
    const qint64 highest = std::numeric_limits<qint64>::max();
    const db::ResultStore store =
        storeOf("select 1, -9223372036854775808, 'São Paulo', '2013-05-01 10:20:30' union all "
                "select 2.5, 9223372036854775807, '', '2013-05-01' union all "
                "select null, 0, 'São Paulo', 'not a date' union all "
                "select x'00ff41', -1, null, null union all "
                "select -0.0, 7, 'São Paulo', '2013-05-01 10:20:30'",
                {false, false, false, true});
    const QDateTime stamp(QDate(2013, 5, 1), QTime(10, 20, 30));
    const QVariant expected[5][4] = {
        {qint64(1), lowest, QStringLiteral("São Paulo"), stamp},
        {2.5, highest, QString(""), QDate(2013, 5, 1).startOfDay()},
        {QVariant(), qint64(0), QStringLiteral("São Paulo"), QStringLiteral("not a date")},
        {QByteArray("\x00\xff\x41", 3), qint64(-1), QVariant(), QVariant()},
        {-0.0, qint64(7), QStringLiteral("São Paulo"), stamp},
    };
    ASSERT_EQ(store.rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            const QVariant value = store.value(r, c);
            EXPECT_EQ(value.metaType(), expected[r][c].metaType());
            EXPECT_EQ(value, expected[r][c]);
        }
    }
    EXPECT_TRUE(std::signbit(store.value(4, 0).toDouble())); // -0.0 keeps its sign
    EXPECT_FALSE(store.value(1, 2).toString().isNull());     // '' is not NULL here
    EXPECT_FALSE(store.value(5, 0).isValid());
}

TEST(DbResultStore, RepeatedTextsAndRegularNumbersTakeFewBytes) {
    // 20,000 rows: ten long texts in turn, numbers 10^12 + i * 1000, one
    // constant and dates one minute apart.
    const int rows = 20000;
    const db::ResultStore store =
        storeOf(counting(rows, "'Cliente de número ' || (i % 10) || ' da praça de São Paulo', "
                               "1000000000000 + i * 1000, 42, "
                               "datetime('2013-01-01 08:00:00', '+' || i || ' minutes')")
                    .c_str(),
                {false, false, false, true});
    for (int r : {0, 9, 10, 12345, rows - 1}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(store.value(r, 0).toString(),
                  QStringLiteral("Cliente de número %1 da praça de São Paulo").arg(r % 10));
        EXPECT_EQ(store.value(r, 1).toLongLong(), 1000000000000LL + r * 1000LL);
        EXPECT_EQ(store.value(r, 2).toLongLong(), 42);
        EXPECT_EQ(store.value(r, 3).toDateTime(),
                  QDateTime(QDate(2013, 1, 1), QTime(8, 0)).addSecs(60LL * r));
    }
    // Text: one byte per row and ten texts; numbers: two bytes; the
    // constant: none; dates: two bytes.
    EXPECT_LT(store.bytes(), size_t(rows) * 6);
}

TEST(DbResultStore, TextsThatHardlyRepeatAreKeptEachAndReadBack) {
    // Distinct texts beyond the trial of the look-up, then repeats of the
    // first ones: every value still reads back as it was.
    const int rows = 12000;
    const db::ResultStore store = storeOf(
        counting(rows, "'texto ' || (case when i < 8000 then i else i - 8000 end)").c_str());
    for (int r : {0, 4095, 4096, 4097, 7999, 8000, 11999}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(store.value(r, 0).toString(),
                  QStringLiteral("texto %1").arg(r < 8000 ? r : r - 8000));
    }
}
