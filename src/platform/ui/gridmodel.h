#pragma once

#include "ui/datasetsnapshot.h"
#include "ui/gridcolumn.h"
#include "ui/gridowner.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStyledItemDelegate>

namespace kovrel::ui {

class GridCellEditor;

// The grid's rows (a snapshot of the dataset) and its columns.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(GridOwner* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Re-reads the rows; true when the model was reset (other fields).
    bool reload(db::Dataset* dataset);
    void setColumns(const QList<GridColumn>& columns);
    void changeColumn(int index, const GridColumn& column);
    void updateIndicator(int oldRow, int newRow);

    QList<GridColumn> columns;
    QList<int> fieldOfColumn; // snapshot field index per column; -1 when missing
    DatasetSnapshot rows;
    QSet<int> marks;
    int current = -1;

private:
    void mapFields();
    GridOwner* grid_;
};

// Paints every cell: the colours and font of the column (or of the
// selection), the paint hook, the text (cut short with an ellipsis when it
// does not fit), the grid lines. Edits a cell with a GridCellEditor of its
// field's type; the keys that move to another cell (Up, Down, Tab,
// Shift+Tab) write what the editor holds, close it and move as the grid
// does with no editor open.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(GridOwner* grid, const GridModel* model);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The cell's typed value; false when it is none (its message shown).
    bool typedValue(const GridCellEditor& cell, QVariant& value) const;
    GridOwner* grid_;
    const GridModel* model_;
};

} // namespace kovrel::ui
