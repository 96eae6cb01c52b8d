/*
 * Tests the storage of grid column layouts in a settings file: saveGridLayout writes a grid's
 * columns under a named section, and restoreGridLayout reads one back, returning false and leaving
 * the grid alone when the section is absent. The fixture points setGridLayoutFile at host.ini in a
 * temporary folder for each test and resets the path when the test ends. Saves must keep the file
 * intact when writing fails, and gridLayoutFile gives the default file name.
 */
#include "ui/dbgrid.h"
#include "ui/gridlayoutfile.h"

#include "files/filesinuse.h"
#include "support/fulldisk.h"
#include "text/exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovrel::ui;

namespace {

// Members are destroyed after the destructor body, so the path is reset while the temporary folder
// still exists.
class GridLayoutFile : public ::testing::Test {
protected:
    GridLayoutFile() { setGridLayoutFile(dir.filePath("host.ini")); }
    ~GridLayoutFile() override { setGridLayoutFile({}); }
    QTemporaryDir dir;
};

TEST_F(GridLayoutFile, ColumnsAndStylesComeBackInTheirSection) {
    TDBGrid3D saved;
    GridColumn name("RAZAOSOCIAL", "Razão social", 180);
    name.alignment = Qt::AlignRight;
    name.color = QColor(Qt::yellow);
    name.font = QFont("Liberation Sans", 11, QFont::Bold);
    name.fontColor = QColor(Qt::blue);
    name.titleColor = QColor(Qt::gray);
    name.readOnly = true;
    saved.setColumns({GridColumn("CODEMPRESA", "Código", 50), name});
    // Two grids are saved under different sections of one file; restoring one must not pick up the
    // other.
    saveGridLayout(saved, "TfOne.dbgList");
    TDBGrid3D other;
    other.setColumns({GridColumn("X", "Other", 30)});
    saveGridLayout(other, "TfTwo.dbgList");

    TDBGrid3D restored;
    ASSERT_TRUE(restoreGridLayout(restored, "TfOne.dbgList"));
    ASSERT_EQ(restored.columnCount(), 2);
    EXPECT_EQ(restored.column(0).fieldName, "CODEMPRESA");
    // An alignment never set stays unset after a restore, and titleFontColor, never set, comes
    // back invalid.
    EXPECT_FALSE(restored.column(0).alignment.has_value());
    const GridColumn& c = restored.column(1);
    EXPECT_EQ(c.title, "Razão social");
    EXPECT_EQ(c.width, 180);
    EXPECT_EQ(c.alignment, Qt::Alignment(Qt::AlignRight));
    EXPECT_EQ(c.color, QColor(Qt::yellow));
    ASSERT_TRUE(c.font.has_value());
    EXPECT_TRUE(c.font->bold());
    EXPECT_EQ(c.fontColor, QColor(Qt::blue));
    EXPECT_EQ(c.titleColor, QColor(Qt::gray));
    EXPECT_FALSE(c.titleFontColor.isValid());
    EXPECT_TRUE(c.readOnly);

    // A second save of the first grid replaces its section only.
    saved.removeColumn(0);
    // Saving again with one column replaces the whole TfOne section and leaves TfTwo as it was.
    saveGridLayout(saved, "TfOne.dbgList");
    ASSERT_TRUE(restoreGridLayout(restored, "TfOne.dbgList"));
    EXPECT_EQ(restored.columnCount(), 1);
    ASSERT_TRUE(restoreGridLayout(restored, "TfTwo.dbgList"));
    EXPECT_EQ(restored.column(0).title, "Other");
}

// The settings saved on a disk that fills up: the file keeps every byte,
// no temporary file is left, and the failure is raised, not lost.
TEST_F(GridLayoutFile, AFullDiskKeepsTheSettingsAsTheyWere) {
    TDBGrid3D grid;
    grid.setColumns({GridColumn("CODEMPRESA", "Código", 50), GridColumn("NOME", "Nome", 200)});
    saveGridLayout(grid, "TfOne.dbgList");
    saveGridLayout(grid, "TfTwo.dbgList");
    const QString ini = dir.filePath("host.ini");
    const QByteArray before = kovrel::testing::fileBytes(ini);
    // The two saved sections make the file more than 300 bytes; the limits below are 1 byte and 20
    // bytes short of that size.
    ASSERT_GT(before.size(), 300);
    grid.setColumns({GridColumn("X", "Outra coluna com um título longo", 80)});
    for (const rlim_t limit : {rlim_t(1), rlim_t(before.size() - 20)}) {
        SCOPED_TRACE(limit);
        {
            kovrel::testing::FullDisk full(limit);
            // Inside the FullDisk scope the save throws EInOutError; afterwards the file holds its
            // old bytes and the folder holds only host.ini.
            EXPECT_THROW(saveGridLayout(grid, "TfThree.dbgList"), kovrel::EInOutError);
        }
        EXPECT_EQ(kovrel::testing::fileBytes(ini), before);
        EXPECT_EQ(kovrel::testing::folderEntries(dir.path()), QStringList{"host.ini"});
    }
    TDBGrid3D restored;
    ASSERT_TRUE(restoreGridLayout(restored, "TfTwo.dbgList"));
    EXPECT_EQ(restored.columnCount(), 2);
    // TfThree was never written, so it cannot be restored.
    EXPECT_FALSE(restoreGridLayout(restored, "TfThree.dbgList"));
}

// No save of a user's writes over the settings file.
TEST_F(GridLayoutFile, SavesRefuseTheSettingsFile) {
    TDBGrid3D grid;
    grid.setColumns({GridColumn("X", "X", 30)});
    saveGridLayout(grid, "TfOne.dbgList");
    // refusalToWrite gives a message for the settings file and an empty string for another file in
    // the same folder.
    EXPECT_TRUE(kovrel::files::refusalToWrite(dir.filePath("host.ini"))
                    .contains(QStringLiteral("é o arquivo de configurações do programa")));
    EXPECT_TRUE(kovrel::files::refusalToWrite(dir.filePath("outro.ini")).isEmpty());
}

TEST_F(GridLayoutFile, NoSectionLeavesTheGridAsItIs) {
    TDBGrid3D grid;
    grid.setColumns({GridColumn("A", "A", 40)});
    EXPECT_FALSE(restoreGridLayout(grid, "TfNone.dbgList"));
    EXPECT_EQ(grid.columnCount(), 1);
    // A failed restore does not create the settings file.
    EXPECT_FALSE(QFile::exists(dir.filePath("host.ini")));
}

TEST(GridLayoutFileName, NamedAfterTheProgramInItsFolder) {
    const QString file = gridLayoutFile();
    // The default file takes the program's base name with .ini, in the program's own folder.
    EXPECT_TRUE(file.endsWith(
        QCoreApplication::applicationDirPath() + "/" +
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".ini"));
}

} // namespace
