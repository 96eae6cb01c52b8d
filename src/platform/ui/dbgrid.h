#pragma once

#include "db/dataset.h"
#include "ui/datasetlink.h"
#include "ui/gridcolumn.h"
#include "ui/gridowner.h"

#include <QList>
#include <QTableView>
#include <QToolButton>

namespace kovrel::ui {

class GridModel;
class GridDelegate;

// The data grid over a dataset. Its columns are an explicit list: the
// grid shows exactly those, in that order (none means none), each bound
// to a field by name. The grid's current row follows the dataset's
// cursor and moving in the grid moves the cursor.
class TDBGrid3D : public QTableView, public GridOwner {
    Q_OBJECT
public:
    enum Option {
        Editing = 0x1,
        AlwaysShowEditor = 0x2,
        Titles = 0x4,
        Indicator = 0x8,
        ColumnResize = 0x10,
        ColLines = 0x20,
        RowLines = 0x40,
        Tabs = 0x80,
        RowSelect = 0x100,
        AlwaysShowSelection = 0x200,
        ConfirmDelete = 0x400,
        CancelOnExit = 0x800,
        MultiSelect = 0x1000,
    };
    Q_DECLARE_FLAGS(Options, Option)
    static constexpr Options defaultOptions() {
        return Options(Editing | Titles | Indicator | ColumnResize | ColLines | RowLines | Tabs |
                       ConfirmDelete | CancelOnExit);
    }

    explicit TDBGrid3D(QWidget* parent = nullptr);
    ~TDBGrid3D() override;

    // The dataset shown (the data source); not owned. The grid follows its
    // opening, closing, scrolling and data changes.
    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const override { return link_.dataset(); }
    // Re-reads the rows (after the dataset changed behind the grid's back).
    void refresh();
    // Writes what an open cell editor holds into the dataset and closes it,
    // as moving to another cell does; nothing when no cell is being edited.
    void commitEditor();

    Options options() const { return options_; }
    void setOptions(Options options);
    bool hasOption(Option option) const { return options_.testFlag(option); }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // Cells take typing: the Editing option, not read-only, and no
    // whole-row selection (a grid that selects rows lists, it never
    // edits).
    bool isEditable() const override;

    // Columns.
    int columnCount() const;
    const GridColumn& column(int index) const;
    QList<GridColumn> columns() const;
    void setColumns(const QList<GridColumn>& columns);
    int addColumn(const GridColumn& column);
    void setColumn(int index, const GridColumn& column);
    void removeColumn(int index);
    void clearColumns();
    // The title as shown (the column's, else the field's display label).
    QString columnTitle(int index) const override;
    void setColumnTitle(int index, const QString& title);
    // One column per visible field of the open dataset (title, width from
    // the field's display label and width).
    void addFieldColumns();
    // The width the grid gives a new column of that field and title.
    int defaultColumnWidth(const db::Field& field, const QString& title) const;

    // Rows.
    int rowCount() const;
    int currentRow() const; // -1 when the dataset is empty or closed
    QString cellText(int row, int column) const;
    QVariant cellValue(int row, int column) const;

    // Multi-select marks (with the MultiSelect option): Ctrl+click and
    // Ctrl+Space toggle the current row's mark.
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    void clearMarks();
    QList<db::Bookmark> markedBookmarks() const;
    int markedCount() const;

    // A row as the paint hook reads it; the per-cell paint hook.
    using RowView = GridRowView;
    using CellPaint = GridCellPaint;
    using CellPaintHook = GridCellPaintHook;
    void setCellPaintHook(CellPaintHook hook);
    const CellPaintHook& cellPaintHook() const override { return paintHook_; }

    // The colours and font a cell gets before the hook runs.
    CellPaint cellStyle(int row, int column) const override;

signals:
    void titleClicked(int column);
    void dblClick();
    void currentRowChanged(int row);
    // An edited cell; the dataset is positioned on the row. A db::Table
    // has taken the value already (the row in edit mode, posted when the
    // row is left); for other datasets the receiver stores the value (the
    // grid only shows it until the next refresh).
    void cellEdited(int row, int column, const QVariant& value);
    // Ctrl+Delete on an editable grid (after "Excluir registro?" with the
    // ConfirmDelete option).
    void deleteRequested();
    // The ellipsis button of the current cell (or Ctrl+Enter there).
    void editButtonClick();
    // The user leaves the current cell for one in another column, or for
    // another row while the row holds a value typed into the grid and not
    // yet posted (a db::Table modified): colExit with the column left, the
    // dataset still on the row left and the typed value in it; then the
    // dataset moves, then colEnter with the new cell's column. Moving to
    // another row of an unchanged row reports neither.
    void colExit(int column);
    void colEnter(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QTableView* view() override { return this; }
    const DatasetSnapshot& shownRows() const override;
    bool drawsColumnLines() const override { return hasOption(ColLines); }
    bool drawsRowLines() const override { return hasOption(RowLines); }
    bool storeCell(int row, int column, const QVariant& value) override;
    void datasetChanged(db::Dataset::Change change);
    // Reads the rows again; widenNow: self-sizing columns measured at once,
    // else after the current burst of changes.
    void reloadRows(bool widenNow);
    void applyOptions();
    // Puts each column at its width; columns that size themselves take
    // what their title and values need (keepWider: never narrower).
    void applyColumnWidths(bool keepWider = false);
    // The same once the current burst of changes is over: a table typed
    // or loaded field by field is measured once, not on every field.
    void widenColumnsLater();
    int neededWidth(int index) const;
    // Puts the grid's current cell on the dataset's row, in `column` when
    // given (else the current column).
    void syncCurrentFromDataset(int column = -1);
    void moveDatasetTo(int row);
    int fieldOf(int column) const;
    bool hasEllipsis() const; // on the current cell
    void placeEllipsis();

    DatasetLink link_;
    bool reading_ = false;
    GridModel* model_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    Options options_ = defaultOptions();
    bool readOnly_ = false;
    bool syncing_ = false;
    bool sizing_ = false; // the grid itself is sizing its columns
    bool widenPending_ = false;
    CellPaintHook paintHook_;
    QToolButton* ellipsis_ = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGrid3D::Options)

} // namespace kovrel::ui
