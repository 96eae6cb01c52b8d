#include "db/connection.h"
#include "db/table.h"
#include "ui/dbgrid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;

// A grid on a table typed row by row, as the purchase order's lines are:
// after every post and delete it shows the table's rows in the table's
// order, the indicator on the table's row alone, and the view hears of the
// rows that came or went without being reset (a reset on every post had
// it lay out every row each time). Closing the table empties it.
TEST(TDBGrid3D, FollowsATableTypedRowByRowWithoutResetting) {
    db::Connection c;
    db::Table t(&c, "LINHAS");
    t.setFieldDefs({{"CODIGO", db::FieldType::String, 10}, {"QTDADE", db::FieldType::Float}});
    t.setIndexDefs({{"CODIGO", "CODIGO", db::Table::IndexDef::Primary}});
    t.createTable();
    t.open();
    TDBGrid3D grid;
    grid.setDataset(&t);
    grid.setColumns({GridColumn("CODIGO"), GridColumn("QTDADE")});
    grid.resize(400, 300);
    grid.show();
    QAbstractItemModel* m = grid.model();
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);

    const auto inStep = [&] {
        ASSERT_EQ(grid.rowCount(), t.recordCount());
        for (int r = 0; r < grid.rowCount(); ++r) {
            EXPECT_EQ(grid.cellText(r, 0), t.valueAt(r, 0).toString()) << r;
            EXPECT_EQ(m->headerData(r, Qt::Vertical).toString().isEmpty(), r != t.recNo() - 1) << r;
        }
        EXPECT_EQ(grid.currentRow(), t.recNo() - 1);
    };
    int n = 0;
    for (const char* codigo : {"C", "A", "D", "B", "AB"}) {
        SCOPED_TRACE(codigo);
        t.append();
        t.setFieldValue("CODIGO", codigo);
        t.setFieldValue("QTDADE", ++n);
        t.post();
        EXPECT_EQ(grid.cellText(grid.currentRow(), 0), codigo);
        inStep();
    }
    EXPECT_EQ(grid.cellText(0, 0), "A");
    t.first();
    t.next();
    t.deleteRecord(); // "AB"
    inStep();
    EXPECT_EQ(grid.cellText(grid.currentRow(), 0), "B");
    t.edit();
    t.setFieldValue("CODIGO", "E"); // "B" moves last
    t.post();
    inStep();
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(resets.count(), 0);

    t.close();
    EXPECT_EQ(grid.rowCount(), 0);
}
