// Column widths: a column given no width takes what its title and values
// need; given, stored and dragged widths stay; computed widths are not
// stored.
#include "db/dataset.h"
#include "fixtures.h"
#include "ui/dbgrid.h"
#include "ui/gridlayoutfile.h"

#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;

namespace {

// Builds an open in-memory dataset with three string columns of sizes 60, 20 and 2. The caller
// owns it and must keep it alive while a grid uses the raw pointer.
std::unique_ptr<db::MemoryDataset> amounts(const QList<QVariantList>& rows) {
    auto ds = std::make_unique<db::MemoryDataset>(
        QList<db::MemoryDataset::Column>{{"DESCRICAO", db::FieldType::String, 60},
                                         {"VALOR", db::FieldType::String, 20},
                                         {"UF", db::FieldType::String, 2}},
        rows);
    ds->open();
    return ds;
}

// Pixel width of the text in the grid's own font, the measure the width assertions compare
// against.
int textWidth(const TDBGrid3D& grid, const QString& text) {
    return grid.fontMetrics().horizontalAdvance(text);
}

// The first two columns get only a title, so their widths are computed. The third has a width of
// 30 and a title far wider than that, which shows that a given width wins over the title.
QList<GridColumn> columns() {
    return {GridColumn("DESCRICAO", "Descrição"), GridColumn("VALOR", "Valor"),
            GridColumn("UF", "Unidade da federação", 30)};
}

TEST(GridColumnWidths, FreeColumnsFitTitleAndValuesGivenOnesStay) {
    auto ds = amounts({{"Parafuso", "3.083,038332", "SP"}});
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(columns());
    const QHeaderView& header = *grid.horizontalHeader();
    // A column built without a width starts with autoWidth set.
    EXPECT_TRUE(grid.column(0).autoWidth);
    // "Descrição" is wider than "Parafuso": the title decides.
    EXPECT_GE(header.sectionSize(0), header.sectionSizeHint(0));
    // "3.083,038332" is wider than "Valor", so for this column the value decides the width.
    EXPECT_GT(header.sectionSize(1), textWidth(grid, "3.083,038332") + 4);
    EXPECT_EQ(header.sectionSize(2), 30);
    EXPECT_FALSE(grid.column(2).autoWidth);

    // New values widen a free column; shorter ones later do not narrow it.
    auto longer = amounts({{"Chapa de aço carbono 1020 laminada", "1.234.567.890,123456", "RJ"}});
    // Setting a dataset with longer values recomputes the free columns, stores the result in the
    // column's width and leaves the given column at 30.
    grid.setDataset(longer.get());
    const int wide = header.sectionSize(0);
    EXPECT_GT(wide, textWidth(grid, "Chapa de aço carbono 1020 laminada") + 4);
    EXPECT_EQ(grid.column(0).width, wide);
    EXPECT_EQ(header.sectionSize(2), 30);
    // Back on the short values, column 0 keeps its wider size: computed widths only grow.
    grid.setDataset(ds.get());
    EXPECT_EQ(header.sectionSize(0), wide);
}

TEST(GridColumnWidths, AWidthSetOrDraggedIsGiven) {
    auto ds = amounts({{"Parafuso", "1,00", "SP"}});
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(columns());

    // The column is copied out, changed and written back. A width set through setColumn clears
    // autoWidth, so refresh keeps 40.
    GridColumn c = grid.column(0);
    c.width = 40;
    grid.setColumn(0, c);
    EXPECT_FALSE(grid.column(0).autoWidth);
    grid.refresh();
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 40);

    // The user drags the right edge of the second title.
    grid.resize(600, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QHeaderView& header = *grid.horizontalHeader();
    const int before = header.sectionSize(1);
    // The last pixel of section 1, on the header's resize handle. Dragging it 50 pixels right
    // grows the section by 50.
    const int edge = header.sectionViewportPosition(1) + before - 1;
    const int y = header.height() / 2;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header.viewport(), QPoint(edge + 50, y));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, QPoint(edge + 50, y));
    EXPECT_EQ(header.sectionSize(1), before + 50);
    // The dragged size is written back into the column and makes it a given width.
    EXPECT_EQ(grid.column(1).width, before + 50);
    EXPECT_FALSE(grid.column(1).autoWidth);
}

TEST(GridColumnWidths, AStoredLayoutKeepsOnlyWidthsThatWereGiven) {
    QTemporaryDir dir;
    setGridLayoutFile(dir.filePath("host.ini"));
    auto ds = amounts({{"Parafuso", "3.083,038332", "SP"}});
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(columns());
    saveGridLayout(grid, "TfRateioCC.DBGrid1");
    {
        QSettings ini(dir.filePath("host.ini"), QSettings::IniFormat);
        // Computed widths are not written; only column 2's given 30 is stored under the grid's
        // key.
        EXPECT_FALSE(ini.contains("TfRateioCC.DBGrid1/Column0.Width"));
        EXPECT_FALSE(ini.contains("TfRateioCC.DBGrid1/Column1.Width"));
        EXPECT_EQ(ini.value("TfRateioCC.DBGrid1/Column2.Width").toInt(), 30);
    }
    TDBGrid3D restored;
    restored.setDataset(ds.get());
    // Columns come from the stored layout alone. Column 1 stays free and computes the same width
    // from the same data.
    ASSERT_TRUE(restoreGridLayout(restored, "TfRateioCC.DBGrid1"));
    EXPECT_TRUE(restored.column(1).autoWidth);
    EXPECT_EQ(restored.column(1).width, grid.column(1).width);
    EXPECT_FALSE(restored.column(2).autoWidth);
    EXPECT_EQ(restored.column(2).width, 30);
    setGridLayoutFile({});
}

} // namespace
