/*
 * Exercises TDBGrid3D against the companies fixture, a three-row dataset whose row 1 is code 7,
 * Acme Indústria Ltda, state SP, and whose row 2 is code 12, Beta Comércio S.A., state RJ. Each
 * test builds a grid, binds it with setDataset and defines its columns with GridColumn values, in
 * either order. It then checks the item model the grid exposes, its header views, cell styles,
 * signals or the pixels of a grab. The dataset cursor and the grid's current row follow each
 * other, and edits go through the model's setData. ScriptedDialogs queues answers for message
 * boxes and records each box shown.
 */
#include "db/connection.h"
#include "db/query.h"
#include "db/table.h"
#include "fixtures.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;
using kovrel::ui::fixtures::companies;

namespace {

// The name column is 180 pixels wide and the code column 50 and read-only; several tests rely on
// column 1 refusing edits.
QList<GridColumn> twoColumns() {
    GridColumn name("RAZAOSOCIAL", "Razão social", 180);
    GridColumn code("CODEMPRESA", "Código", 50);
    code.readOnly = true;
    return {name, code};
}

} // namespace

TEST(TDBGrid3D, ShowsExactlyTheColumnsOfItsModel) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    // With no columns defined the model has none, while the row count already follows the
    // dataset's 3 rows.
    EXPECT_EQ(grid.model()->columnCount(), 0); // none means none
    EXPECT_EQ(grid.rowCount(), 3);

    grid.setColumns(twoColumns());
    ASSERT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Razão social");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 180);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 50);
    EXPECT_EQ(grid.cellText(1, 0), "Acme Indústria Ltda");
    EXPECT_EQ(grid.cellText(1, 1), "7");

    // A column without a title takes the field's label; one for a field
    // the dataset lacks stays empty.
    ds->fieldByName("UF")->setDisplayLabel("Estado");
    // A column given only a field name takes its title from the field's display label, set just
    // above to Estado.
    grid.addColumn(GridColumn("UF"));
    grid.addColumn(GridColumn("NAOEXISTE", "Nada"));
    EXPECT_EQ(grid.columnTitle(2), "Estado");
    EXPECT_EQ(grid.cellText(2, 2), "RJ");
    // Row 0, column 3 is NAOEXISTE, a field the dataset lacks, so its text is empty.
    EXPECT_EQ(grid.cellText(0, 3), "");

    grid.setColumnTitle(0, "Empresa");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Empresa");
    grid.clearColumns();
    EXPECT_EQ(grid.model()->columnCount(), 0);
}

TEST(TDBGrid3D, AlignsNumbersRightUnlessTheColumnSays) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    GridColumn centred("RAZAOSOCIAL");
    centred.alignment = Qt::AlignHCenter;
    grid.setColumns({GridColumn("CODEMPRESA"), GridColumn("UF"), centred});
    // Only the horizontal part of the alignment is compared, so vertical flags the model may add
    // do not matter.
    auto align = [&](int col) {
        return grid.model()->index(0, col).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    // CODEMPRESA has no alignment of its own and stands right; UF, text, stands left; the explicit
    // centring of RAZAOSOCIAL overrides its type.
    EXPECT_EQ(align(0), Qt::AlignRight);
    EXPECT_EQ(align(1), Qt::AlignLeft);
    EXPECT_EQ(align(2), Qt::AlignHCenter);
}

TEST(TDBGrid3D, CurrentRowFollowsTheCursorBothWays) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setColumns(twoColumns());
    grid.setDataset(ds.get());
    // The spy starts after binding, so the initial row 0 is not counted; last() and
    // setCurrentIndex below make the count 2.
    QSignalSpy moved(&grid, &TDBGrid3D::currentRowChanged);
    EXPECT_EQ(grid.currentRow(), 0);

    ds->last();
    EXPECT_EQ(grid.currentRow(), 2);
    // Setting the view's current index moves the dataset cursor to code 7; the vertical header of
    // the current row then shows the indicator character.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 7);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), QString("\u25B6"));
    EXPECT_EQ(moved.count(), 2);

    // Closing the dataset empties the grid and leaves no current row (-1); reopening restores 3
    // rows with the cursor on the first.
    ds->close();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
    ds->open();
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST(TDBGrid3D, OptionsShapeTheView) {
    TDBGrid3D grid;
    grid.setColumns(twoColumns());
    // A new grid starts with defaultOptions: titles shown and columns resizable by the user.
    EXPECT_EQ(grid.options(), TDBGrid3D::defaultOptions());
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    // The popup grid of the lookup edit.
    grid.setOptions(TDBGrid3D::Titles | TDBGrid3D::Indicator | TDBGrid3D::ColLines |
                    TDBGrid3D::RowLines | TDBGrid3D::Tabs | TDBGrid3D::RowSelect |
                    TDBGrid3D::ConfirmDelete | TDBGrid3D::CancelOnExit);
    // With RowSelect whole rows are selected, Tabs turns on tab navigation, and a read-only grid
    // has no edit trigger at all.
    grid.setReadOnly(true);
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(grid.tabKeyNavigation());
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // RowSelect alone leaves out Titles, Indicator and Tabs, so both headers hide, Tab leaves the
    // grid, and sections come out Fixed.
    grid.setOptions(TDBGrid3D::RowSelect);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    EXPECT_FALSE(grid.tabKeyNavigation());
}

TEST(TDBGrid3D, SelectionColoursNeedFocusOrAlwaysShowSelection) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(twoColumns());
    // The grid is never shown and has no focus, so selection colours depend on AlwaysShowSelection
    // alone.
    ASSERT_FALSE(grid.hasFocus());
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);

    // The current row is 0 after binding; with RowSelect its cells count as selected only once
    // AlwaysShowSelection is added, and then take the active palette's highlight.
    grid.setOptions(TDBGrid3D::RowSelect);
    EXPECT_FALSE(grid.cellStyle(0, 1).selected);
    grid.setOptions(TDBGrid3D::RowSelect | TDBGrid3D::AlwaysShowSelection);
    EXPECT_TRUE(grid.cellStyle(0, 1).selected);
    EXPECT_EQ(grid.cellStyle(0, 1).background, highlight);
    EXPECT_FALSE(grid.cellStyle(1, 1).selected);

    // Without row select only the current cell is selected.
    grid.setOptions(TDBGrid3D::AlwaysShowSelection);
    // Without RowSelect only the current cell (0,0) is selected, not (0,1).
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_TRUE(grid.cellStyle(0, 0).selected);
    EXPECT_FALSE(grid.cellStyle(0, 1).selected);

    // Marked rows always show as selected.
    grid.setOptions(TDBGrid3D::MultiSelect);
    // Row 2 is marked under MultiSelect and shows selected although it is not current and
    // AlwaysShowSelection is off.
    grid.setMarked(2, true);
    EXPECT_TRUE(grid.cellStyle(2, 1).selected);
}

TEST(TDBGrid3D, ColumnFontsAndColoursForCellsAndTitles) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    // Titles only, so no selection colours mix into the cell styles checked below.
    grid.setOptions(TDBGrid3D::Titles);
    GridColumn styled("RAZAOSOCIAL", "Razão social", 120);
    styled.color = QColor(255, 255, 0);
    styled.fontColor = QColor(0, 0, 255);
    styled.font = QFont("Liberation Sans", 12, QFont::Bold);
    styled.titleAlignment = Qt::AlignHCenter;
    styled.titleColor = QColor(0, 128, 0);
    styled.titleFontColor = Qt::white;
    styled.titleFont = QFont("Liberation Sans", 9, -1, true);
    grid.setColumns({styled, GridColumn("UF")});

    // The styled column gives background, text colour and font; column 1 (UF) sets none and falls
    // back to the palette's Base colour.
    const TDBGrid3D::CellPaint cell = grid.cellStyle(1, 0);
    EXPECT_EQ(cell.background, QColor(255, 255, 0));
    EXPECT_EQ(cell.textColor, QColor(0, 0, 255));
    EXPECT_TRUE(cell.font.bold());
    EXPECT_EQ(cell.font.pointSize(), 12);
    EXPECT_EQ(grid.cellStyle(1, 1).background, grid.palette().color(QPalette::Base));

    // Title styles are read through the model's horizontal headerData under the background,
    // foreground, font and alignment roles.
    QAbstractItemModel* m = grid.model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              QColor(0, 128, 0));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::white));
    EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
    EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHCenter);
}

TEST(TDBGrid3D, EditsOnlyWritableColumnsWithTheCursorOnTheRow) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(twoColumns());
    QList<int> editedCodes;
    // The handler reads the dataset during cellEdited, so the cursor is already on the edited row
    // when the signal fires: row 2, code 12.
    QObject::connect(&grid, &TDBGrid3D::cellEdited, [&](int, int, const QVariant& v) {
        editedCodes << ds->fieldValue("CODEMPRESA").toInt();
        EXPECT_EQ(v.toString(), "Nova Razão");
    });
    QAbstractItemModel* m = grid.model();
    EXPECT_TRUE(m->flags(m->index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(2, 1)) & Qt::ItemIsEditable); // read-only column
    // setData on the read-only code column returns false and emits no cellEdited, which is why
    // editedCodes ends with one entry.
    EXPECT_FALSE(m->setData(m->index(2, 1), 99));
    EXPECT_TRUE(m->setData(m->index(2, 0), "Nova Razão"));
    EXPECT_EQ(editedCodes, QList<int>({12}));
    EXPECT_EQ(grid.cellText(2, 0), "Nova Razão");

    // A read-only grid removes the editable flag from writable columns too.
    grid.setReadOnly(true);
    EXPECT_FALSE(m->flags(m->index(2, 0)) & Qt::ItemIsEditable);
}

TEST(TDBGrid3D, CtrlDeleteAsksFirstWithConfirmDelete) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(twoColumns());
    QSignalSpy deletes(&grid, &TDBGrid3D::deleteRequested);
    // Answers are used in order: the first Ctrl+Delete is cancelled and the second confirmed, so
    // one deleteRequested and two recorded boxes.
    ScriptedDialogs dialogs;
    dialogs.answer(mrCancel);
    dialogs.answer(mrOk);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deletes.count(), 1);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Excluir registro?");

    // Clearing ConfirmDelete from the defaults makes Ctrl+Delete emit deleteRequested at once,
    // with no box added.
    grid.setOptions(TDBGrid3D::defaultOptions() & ~TDBGrid3D::Options(TDBGrid3D::ConfirmDelete));
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(deletes.count(), 2);
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST(TDBGrid3D, MultiSelectMarksRowsByBookmark) {
    auto ds = companies();
    TDBGrid3D grid;
    // MultiSelect and RowSelect are added to the defaults; the grid is shown so clicks land on
    // laid-out cell rectangles.
    grid.setOptions(grid.options() | TDBGrid3D::MultiSelect | TDBGrid3D::RowSelect);
    grid.setDataset(ds.get());
    grid.setColumns(twoColumns());
    grid.resize(400, 200);
    grid.show();
    auto clickRow = [&](int row, Qt::KeyboardModifiers mods) {
        const QRect r = grid.visualRect(grid.model()->index(row, 0));
        // visualRect is in viewport coordinates, so the click is sent to the viewport.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, r.center());
    };
    clickRow(0, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(grid.markedCount(), 2);
    // Marks are kept as dataset bookmarks, which here equal the row positions 0 and 2.
    EXPECT_EQ(grid.markedBookmarks(), QList<db::Bookmark>({0, 2}));
    clickRow(2, Qt::ControlModifier); // toggles off
    EXPECT_EQ(grid.markedBookmarks(), QList<db::Bookmark>({0}));
    clickRow(1, Qt::NoModifier); // a plain click clears the marks
    EXPECT_EQ(grid.markedCount(), 0);
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST(TDBGrid3D, TitleClickAndDoubleClickAreReported) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(twoColumns());
    // Read-only, so the double click opens no editor and is reported as dblClick.
    grid.setReadOnly(true);
    grid.resize(400, 200);
    grid.show();
    QSignalSpy titles(&grid, &TDBGrid3D::titleClicked);
    QSignalSpy doubles(&grid, &TDBGrid3D::dblClick);
    QHeaderView* header = grid.horizontalHeader();
    // The click lands 10 pixels inside section 1, halfway down the header; titleClicked carries
    // the column index 1.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(1) + 10, header->height() / 2));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toInt(), 1);
    const QPoint cell = grid.visualRect(grid.model()->index(2, 0)).center();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(doubles.count(), 1);
    // The double click on row 2 also moved the dataset cursor there, code 12.
    EXPECT_EQ(ds->fieldValue("CODEMPRESA").toInt(), 12);
}

TEST(TDBGrid3D, PaintHookColoursCellsFromTheRowItIsGiven) {
    auto ds = companies();
    TDBGrid3D grid;
    grid.setDataset(ds.get());
    grid.setColumns(twoColumns());
    // Titles only, so neither selection colours nor grid lines cover the sampled pixels.
    grid.setOptions(TDBGrid3D::Titles); // no selection colours, no lines
    grid.resize(300, 150);
    QList<int> rowsSeen;
    // The hook gets one CellPaint per painted cell, with its row and record, and may change
    // background and text colour; row 1 is the SP row.
    grid.setCellPaintHook([&](TDBGrid3D::CellPaint& cell) {
        rowsSeen << cell.row;
        if (cell.data->value("UF").toString() == "SP") {
            cell.background = QColor(0x80, 0x80, 0x00); // olive
            cell.textColor = Qt::white;
        }
    });
    const QImage shot = grid.grab().toImage();
    // Cell rectangles are in viewport coordinates while the grab covers the whole grid with its
    // headers, so origin shifts them into the image.
    const QPoint origin = grid.viewport()->mapTo(&grid, QPoint(0, 0));
    auto pixelOf = [&](int row, int col) {
        const QRect r = grid.visualRect(grid.model()->index(row, col));
        return shot.pixelColor(origin + QPoint(r.right() - 3, r.top() + 2));
    };
    EXPECT_EQ(pixelOf(1, 0), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(pixelOf(1, 1), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(pixelOf(2, 0), grid.palette().color(QPalette::Base));
    // Rows 0 and 2 pass through the hook too; it only recolours the SP row.
    EXPECT_TRUE(rowsSeen.contains(0) && rowsSeen.contains(2));
}

TEST(TDBGrid3D, SurvivesItsDatasetAndTheOtherWayRound) {
    auto ds = companies();
    {
        TDBGrid3D grid;
        grid.setDataset(ds.get());
    }
    // The grid died while the dataset lived; moving, closing and reopening the dataset must reach
    // no listener of it.
    ds->last(); // the dead grid's listener must not run
    ds->close();
    ds->open();

    auto grid = std::make_unique<TDBGrid3D>();
    {
        auto shortLived = companies();
        grid->setDataset(shortLived.get());
    }
    // Here the dataset died first and the grid is destroyed afterwards; the test passes if neither
    // order crashes.
    grid.reset(); // its dataset is already gone
    SUCCEED();
}

// The grid reads the rows the dataset's filter lets through, by position,
// formats them when shown and maps its rows to the dataset's bookmarks;
// a search or a walk with controls disabled moves it once.
TEST(TDBGrid3D, ShowsTheFilteredRowsByTheirBookmarks) {
    auto ds = companies();
    // The filter hides code 7, leaving 2 rows, so grid row 1 becomes code 12.
    ds->setFilter(
        [](const db::Dataset& d) { return d.fieldByName("CODEMPRESA")->asInteger() != 7; });
    TDBGrid3D grid;
    grid.setColumns(twoColumns());
    grid.setDataset(ds.get());
    QSignalSpy moved(&grid, &TDBGrid3D::currentRowChanged);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cellText(1, 0), "Beta Comércio S.A.");
    // The display format set after binding shows on the next read, 12 as 012, because cells are
    // formatted when read.
    ds->fieldByName("CODEMPRESA")->setDisplayFormat("000");
    EXPECT_EQ(grid.cellText(1, 1), "012");

    EXPECT_TRUE(ds->locate(QStringLiteral("CODEMPRESA"), 12));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(moved.count(), 1);
    // With controls disabled the loop walks every row and returns to the first, but the grid moves
    // only at enableControls, once, to row 0: the spy ends at 2.
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next()) {
    }
    ds->first();
    EXPECT_EQ(grid.currentRow(), 1); // not yet told
    ds->enableControls();
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(moved.count(), 2);

    grid.setCurrentIndex(grid.model()->index(1, 0));
    // Grid row 1 of the filtered view is dataset bookmark 2, and marks record that bookmark.
    EXPECT_EQ(ds->bookmark(), 2);
    grid.setOptions(grid.options() | TDBGrid3D::MultiSelect);
    grid.setMarked(1, true);
    EXPECT_EQ(grid.markedBookmarks(), QList<db::Bookmark>({2}));

    // An empty filter lets all three rows through again, so row 1 is code 7 once more.
    ds->setFilter({});
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(1, 0), "Acme Indústria Ltda");
}

// The ellipsis of a column shows on the current cell of an editable grid
// only; its click and Ctrl+Enter raise editButtonClick.
TEST(TDBGrid3D, EllipsisButtonOnTheCurrentCellOfItsColumn) {
    auto ds = companies();
    TDBGrid3D grid;
    GridColumn code("CODEMPRESA", "Código", 50);
    code.readOnly = true;
    code.ellipsisButton = true;
    grid.setColumns({code, GridColumn("RAZAOSOCIAL", "Razão social", 180)});
    grid.setDataset(ds.get());
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &TDBGrid3D::editButtonClick);
    // The button is looked up by object name among the viewport's children each time it is needed.
    auto button = [&] { return grid.viewport()->findChild<QToolButton*>("BotaoReticencias"); };

    // The code column is read-only for editing, yet its ellipsis still shows on the current cell.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->isVisible());
    EXPECT_TRUE(grid.visualRect(grid.currentIndex()).contains(button()->geometry().center()));
    QTest::mouseClick(button(), Qt::LeftButton);
    // The button click and Ctrl+Return each emit editButtonClick: 2 in all.
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 2);

    // Column 1 has no ellipsis, so the button hides and Ctrl+Return emits nothing; a read-only
    // grid hides it even on column 0, so the count stays 2.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_FALSE(button()->isVisible());
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    grid.setCurrentIndex(grid.model()->index(2, 0));
    EXPECT_TRUE(button()->isVisible());
    grid.setReadOnly(true);
    EXPECT_FALSE(button()->isVisible());
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 2);
}

// On a table the grid writes through: an edited cell puts the row in edit
// mode with the typed value read as the field's type, and leaving the row
// posts it.
TEST(TDBGrid3D, EditsATableInPlaceAndPostsWhenTheRowIsLeft) {
    // The dialogs object exists before any edit, so the error box of the refused value below is
    // recorded.
    ScriptedDialogs dialogs;
    db::Connection c;
    db::Table t(&c, "LINHAS");
    t.setFieldDefs({{"CODIGO", db::FieldType::String, 10},
                    {"QTDADE", db::FieldType::Float},
                    {"PRAZO", db::FieldType::DateTime}});
    t.createTable();
    t.open();
    t.append();
    t.setFieldValue("CODIGO", "A1");
    t.post();
    TDBGrid3D grid;
    grid.setDataset(&t);
    grid.setColumns({GridColumn("CODIGO"), GridColumn("QTDADE"), GridColumn("PRAZO")});
    QSignalSpy edited(&grid, &TDBGrid3D::cellEdited);

    // append puts the table in Insert state and the model gains the row at once.
    t.append();
    ASSERT_EQ(grid.rowCount(), 2); // the new row shows at once
    QAbstractItemModel* m = grid.model();
    EXPECT_TRUE(m->setData(m->index(1, 0), QStringLiteral("B2")));
    // Text is read by field type: 12,5 as a float with a comma decimal separator, 05/03/2027 as
    // day/month/year.
    EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("12,5")));
    EXPECT_TRUE(m->setData(m->index(1, 2), QStringLiteral("05/03/2027")));
    EXPECT_EQ(t.state(), db::Table::State::Insert);
    EXPECT_EQ(edited.count(), 3);
    EXPECT_EQ(grid.cellText(1, 1), "12,5");

    // Moving the current index to another row posts the inserted row; the query then reads it back
    // through the connection.
    grid.setCurrentIndex(m->index(0, 0)); // leaving the row posts it
    EXPECT_EQ(t.state(), db::Table::State::Browse);
    db::Query q(&c);
    q.setSql("select QTDADE, PRAZO from LINHAS where CODIGO = 'B2'");
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.field(0)->asFloat(), 12.5);
    EXPECT_EQ(q.field(1)->asDateTime().date(), QDate(2027, 3, 5));

    // A value that is no number is refused with the error box and leaves
    // the field alone.
    EXPECT_FALSE(m->setData(m->index(1, 1), QStringLiteral("doze")));
    // setData with doze returned false; one box is recorded and the field keeps 12.5.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(t.fieldByName("QTDADE")->asFloat(), 12.5);
}
