// Editing a data grid by hand: clicks on cells, keys to the focused cell
// editor, and what the table holds afterwards.
#include "db/connection.h"
#include "db/query.h"
#include "db/table.h"
#include "support/paintedtext.h"
#include "support/userinput.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::testing;
using kovrel::ui::GridColumn;
using kovrel::ui::TDBGrid3D;

namespace {

enum Coluna { Codigo, Qtdade, Caixas, Prazo };

// Two lines of a local table in a shown grid: A1 with 300 units and B2
// with 7, the columns CODIGO (text of 4), QTDADE (float), CAIXAS
// (integer) and PRAZO (date).
class GridEditing : public ::testing::Test {
protected:
    GridEditing() {
        t.setFieldDefs({{"CODIGO", db::FieldType::String, 4},
                        {"QTDADE", db::FieldType::Float},
                        {"CAIXAS", db::FieldType::Integer},
                        {"PRAZO", db::FieldType::DateTime}});
        t.createTable();
        t.open();
        for (const auto& [codigo, qtdade] : {std::pair{"A1", 300.0}, std::pair{"B2", 7.0}}) {
            t.append();
            t.setFieldValue("CODIGO", QString::fromLatin1(codigo));
            t.setFieldValue("QTDADE", qtdade);
            t.setFieldValue("CAIXAS", 2);
            t.post();
        }
        t.first();
        grid.setDataset(&t);
        grid.setColumns({GridColumn("CODIGO", "Código", 60), GridColumn("QTDADE", "Qtdade", 90),
                         GridColumn("CAIXAS", "Caixas", 60), GridColumn("PRAZO", "Prazo", 90)});
        grid.resize(400, 150);
        grid.show();
        grid.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    QModelIndex cell(int row, int column) const { return grid.model()->index(row, column); }
    // A click on the cell and the text typed there (the editor opens on
    // the first key).
    void typeInto(int row, int column, const QString& text) {
        clickItem(grid, cell(row, column));
        typeText(text);
    }
    QVariant stored(const char* codigo, const char* field) {
        db::Query q(&c);
        q.setSql(QStringLiteral("select %1 from LINHAS where CODIGO = '%2'")
                     .arg(QString::fromLatin1(field), QString::fromLatin1(codigo)));
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0)->value();
    }

    ui::ScriptedDialogs dialogs;
    db::Connection c;
    db::Table t{&c, "LINHAS"};
    TDBGrid3D grid;
};

// The cell editors read the module's formats whatever the value's type: a
// comma is the decimal separator, dots are thousands and ignored, letters
// never get in, integers take no decimals, dates are dd/mm/yyyy.
TEST_F(GridEditing, TypedNumbersAndDatesReadThePtBrWay) {
    const struct {
        int column;
        const char* typed;
        const char* value; // as the field gives it back
    } cases[] = {
        {Qtdade, "12,5", "12,5"},          {Qtdade, "1.234,5", "1234,5"},
        {Qtdade, "1x2,a5", "12,5"},        {Qtdade, "-3", "-3"},
        {Caixas, "1.000", "1000"},         {Caixas, "2,5", "25"},
        {Prazo, "15032024", "15/03/2024"}, {Codigo, "Z9", "Z9"},
    };
    const char* const fields[] = {"CODIGO", "QTDADE", "CAIXAS", "PRAZO"};
    for (const auto& k : cases) {
        typeInto(0, k.column, QString::fromLatin1(k.typed));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(t.fieldByName(QString::fromLatin1(fields[k.column]))->asString().toStdString(),
                  k.value)
            << k.typed;
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    t.post();
    EXPECT_EQ(stored("Z9", "QTDADE").toDouble(), -3.0);
    EXPECT_EQ(grid.cellText(0, Prazo), QStringLiteral("15/03/2024"));
}

// Up and Down in an open editor write what it holds and move to the next
// line; they never step the number.
TEST_F(GridEditing, UpAndDownInAnOpenEditorWriteAndMoveTheRow) {
    clickItem(grid, cell(0, Qtdade));
    pressKey(Qt::Key_F2); // the editor opens on the value
    ASSERT_NE(qobject_cast<QLineEdit*>(focused()), nullptr);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(stored("A1", "QTDADE").toDouble(), 300.0);

    typeText(QStringLiteral("8,25"));
    pressKey(Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentIndex().column(), int(Qtdade));
    EXPECT_EQ(stored("B2", "QTDADE").toDouble(), 8.25);

    typeText(QStringLiteral("45"));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(stored("A1", "QTDADE").toDouble(), 45.0);
}

// Text that is no number keeps the editor open with the error shown, and
// the table keeps its value.
TEST_F(GridEditing, TextThatIsNoNumberStaysInTheEditor) {
    typeInto(0, Qtdade, QStringLiteral(","));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("','")))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(t.fieldByName("QTDADE")->asFloat(), 300.0);
}

// A grid that selects whole rows is a list: typing opens no editor and
// changes nothing.
TEST_F(GridEditing, WholeRowSelectionNeverEdits) {
    grid.setOptions(grid.options() | TDBGrid3D::RowSelect);
    typeInto(0, Qtdade, QStringLiteral("5"));
    EXPECT_EQ(focused(), &grid);
    EXPECT_EQ(t.state(), db::Table::State::Browse);
    EXPECT_EQ(t.fieldByName("QTDADE")->asFloat(), 300.0);
}

// Leaving a line that holds a typed value reports the exit with the table
// still on that line and the value in it, then the table moves, then the
// enter; a line left untouched reports nothing.
TEST_F(GridEditing, LeavingATypedLineReportsTheExitBeforeTheTableMoves) {
    QStringList events;
    QObject::connect(&grid, &TDBGrid3D::colExit, [&](int column) {
        events << QStringLiteral("exit %1 @%2 = %3")
                      .arg(column)
                      .arg(t.fieldByName("CODIGO")->asString())
                      .arg(t.fieldByName("QTDADE")->asFloat());
    });
    QObject::connect(&grid, &TDBGrid3D::colEnter, [&](int column) {
        events
            << QStringLiteral("enter %1 @%2").arg(column).arg(t.fieldByName("CODIGO")->asString());
    });
    const struct {
        const char* gesture;
        std::function<void()> leave;
        QStringList expected;
    } cases[] = {
        {"click on the next line",
         [&] { clickItem(grid, cell(1, Qtdade)); },
         {"exit 1 @A1 = 90", "enter 1 @B2"}},
        {"Down", [&] { pressKey(Qt::Key_Down); }, {"exit 1 @A1 = 90", "enter 1 @B2"}},
        {"Return, then a click",
         [&] {
             pressKey(Qt::Key_Return);
             clickItem(grid, cell(1, Qtdade));
         },
         {"exit 1 @A1 = 90", "enter 1 @B2"}},
        {"Tab to the next column",
         [&] { pressKey(Qt::Key_Tab); },
         {"exit 1 @A1 = 90", "enter 2 @A1"}},
    };
    for (const auto& k : cases) {
        t.first();
        typeInto(0, Qtdade, QStringLiteral("90"));
        events.clear();
        k.leave();
        EXPECT_EQ(events, k.expected) << k.gesture << ": " << events.join('|').toStdString();
        t.checkBrowseMode();
        EXPECT_EQ(stored("A1", "QTDADE").toDouble(), 90.0) << k.gesture;
        t.first();
        t.edit();
        t.setFieldValue("QTDADE", 300);
        t.post();
    }

    // Tab from the last column goes on to the next line.
    typeInto(0, Prazo, QStringLiteral("01022025"));
    events.clear();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(events, (QStringList{"exit 3 @A1 = 300", "enter 0 @B2"}))
        << events.join('|').toStdString();
    EXPECT_EQ(stored("A1", "PRAZO").toString().left(10), QStringLiteral("2025-02-01"));

    // Nothing typed: moving to another line is no exit.
    events.clear();
    clickItem(grid, cell(0, Codigo));
    EXPECT_TRUE(events.isEmpty()) << events.join('|').toStdString();
}

// A column's display format rounds what is shown, never the value: a
// visit to the cell leaves the value as it was. Numbers stand right; a
// number wider than its column keeps its start and ends in an ellipsis.
TEST_F(GridEditing, ShownNumbersRoundAndElideButTheValueStays) {
    GridColumn qtdade = grid.column(Qtdade);
    qtdade.displayFormat = QStringLiteral("#,##0.00");
    grid.setColumn(Qtdade, qtdade);
    t.edit();
    t.setFieldValue("QTDADE", 88065.2486829124);
    t.post();
    EXPECT_EQ(grid.cellText(0, Qtdade), QStringLiteral("88.065,25"));
    EXPECT_TRUE(grid.model()->data(cell(0, Qtdade), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);

    clickItem(grid, cell(0, Qtdade));
    pressKey(Qt::Key_F2);
    pressKey(Qt::Key_Return);
    clickItem(grid, cell(1, Qtdade));
    EXPECT_EQ(stored("A1", "QTDADE").toDouble(), 88065.2486829124);

    EXPECT_TRUE(paintedTexts(*grid.viewport()).contains(QStringLiteral("88.065,25")));
    grid.horizontalHeader()->resizeSection(Qtdade, 40);
    const QStringList narrow = paintedTexts(*grid.viewport());
    const auto shown = std::find_if(narrow.begin(), narrow.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("88")) || s.endsWith(QStringLiteral("25"));
    });
    ASSERT_NE(shown, narrow.end()) << narrow.join('|').toStdString();
    EXPECT_TRUE(shown->startsWith(QStringLiteral("88"))) << shown->toStdString();
    EXPECT_TRUE(shown->endsWith(QChar(0x2026))) << shown->toStdString();
}

} // namespace
