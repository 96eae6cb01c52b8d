#pragma once

#include "ui/datasetsnapshot.h"
#include "ui/gridcolumn.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>

class QPainter;
class QTableView;

namespace kovrel::db {
class Dataset;
}

namespace kovrel::ui {

class GridOwner;

// A row of the grid as the paint hook reads it.
class GridRowView {
public:
    GridRowView(const GridOwner& grid, int row) : grid_(grid), row_(row) {}
    int row() const { return row_; }
    bool datasetEmpty() const;
    bool hasField(const QString& name) const;
    QVariant value(const QString& name) const; // null when missing
    QString text(const QString& name) const;

private:
    const GridOwner& grid_;
    int row_;
};

// Per-cell paint hook: it may change the colours and font, or paint the
// cell itself and clear defaultDrawing.
struct GridCellPaint {
    QPainter* painter = nullptr;
    QRect rect;
    int row = -1;
    int column = -1;
    const GridColumn* gridColumn = nullptr;
    const GridRowView* data = nullptr;
    bool selected = false;
    bool focused = false;
    QColor background;
    QColor textColor;
    QFont font;
    bool defaultDrawing = true;
};
using GridCellPaintHook = std::function<void(GridCellPaint& cell)>;

// What the grid's model and delegate ask of the grid that holds them
// (TDBGrid3D), so that they need not know the grid itself.
class GridOwner {
public:
    // The grid's widget: the parent of its model and delegate, the context
    // of their errors, where the keys they pass on go.
    virtual QTableView* view() = 0;
    // The rows shown, as last read from the dataset.
    virtual const DatasetSnapshot& shownRows() const = 0;
    virtual db::Dataset* dataset() const = 0;
    virtual bool isEditable() const = 0;
    virtual QString columnTitle(int index) const = 0;
    // The colours and font a cell gets before the paint hook runs.
    virtual GridCellPaint cellStyle(int row, int column) const = 0;
    virtual const GridCellPaintHook& cellPaintHook() const = 0;
    // The lines between columns and between rows that the options ask for.
    virtual bool drawsColumnLines() const = 0;
    virtual bool drawsRowLines() const = 0;
    // Puts the dataset on the row, stores a value typed into a cell of it
    // and announces it (cellEdited). False when the dataset is no table:
    // the announcement's receivers store the value themselves.
    virtual bool storeCell(int row, int column, const QVariant& value) = 0;

protected:
    ~GridOwner() = default;
};

} // namespace kovrel::ui
