/*
 * Serves a dataset snapshot to a QTableView as a flat table: GridModel keeps the rows (a
 * DatasetSnapshot), the columns and a parallel list mapping each column to a snapshot field index,
 * and answers text, edit value, colour, font and alignment. Colours, fonts and titles come from
 * the GridOwner, which keeps the model and delegate apart from the grid itself. reload() swaps in
 * a fresh snapshot; it resets the model only when the fields differ and otherwise reports just the
 * rows added or removed. GridDelegate paints each cell through the owner's style and paint hook,
 * edits it with a GridCellEditor, and commits typed values through setData, which hands them to
 * GridOwner::storeCell.
 */
#include "ui/gridmodel.h"

#include "db/dataset.h"
#include "db/value.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/gridcelleditor.h"
#include "ui/slotguard.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <utility>

namespace kovrel::ui {

namespace {

// A typed number at the column's decimals; anything else as it is.
QVariant comCasas(const QVariant& value, int decimals) {
    // A negative decimals count means no rounding. Only doubles are touched, so dates, strings and
    // integers pass through unchanged.
    if (decimals < 0 || value.typeId() != QMetaType::Double)
        return value;
    // The mask is "0." plus one zero per decimal, so 2 gives "0.00" and 0 gives "0".
    const QString mask =
        decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
    // The value is formatted through the mask and read back, so it keeps only the column's
    // decimals; with 2, 3.14159 comes back as 3.14.
    return text::strToFloat(text::formatFloat(mask, value.toDouble()));
}

} // namespace

// ------------------------------------------------------------ GridModel

GridModel::GridModel(GridOwner* grid) : QAbstractTableModel(grid->view()), grid_(grid) {}

// A valid parent would be a child of a cell; the table is flat, so it has no rows.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // -1 when the column has no matching field, or when the index is past fieldOfColumn.
    const int field = fieldOfColumn.value(index.column(), -1);
    switch (role) {
    case Qt::DisplayRole: {
        const QString& mask = columns[index.column()].displayFormat;
        // With no display mask, or no field, the cell shows the snapshot's own text for that row
        // and field.
        if (mask.isEmpty() || field < 0)
            return rows.text(index.row(), field);
        // With a mask, the raw value is formatted by its field type.
        return db::displayTextOf(rows.fieldType(field), rows.value(index.row(), field), mask);
    }
    case Qt::EditRole:
        return rows.value(index.row(), field);
    case Qt::TextAlignmentRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // The four style roles each call cellStyle afresh, so selection or focus colours follow
        // the owner's current state.
        const GridCellPaint style = grid_->cellStyle(index.row(), index.column());
        if (role == Qt::BackgroundRole)
            return style.background;
        if (role == Qt::ForegroundRole)
            return style.textColor;
        if (role == Qt::FontRole)
            return style.font;
        const GridColumn& c = columns[index.column()];
        // A column's own alignment wins. Otherwise numeric fields go to the right and everything
        // else, including unmapped columns, to the left; all of them are centred vertically.
        if (c.alignment)
            return QVariant::fromValue(*c.alignment | Qt::AlignVCenter);
        const bool numeric = field >= 0 && db::isNumericType(rows.fieldType(field));
        return QVariant::fromValue((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The row header shows the current-row arrow before any mark, so a marked current row shows
    // only the arrow.
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole)
            return {};
        if (section == current)
            return QStringLiteral("\u25B6");
        if (marks.contains(section))
            return QStringLiteral("\u25CF");
        return QString();
    }
    // Out-of-range sections get an empty QVariant, so the view falls back to its defaults.
    if (section < 0 || section >= columns.size())
        return {};
    const GridColumn& c = columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return grid_->columnTitle(section);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.titleAlignment | Qt::AlignVCenter);
    case Qt::FontRole:
        return c.titleFont ? QVariant(*c.titleFont) : QVariant();
    case Qt::BackgroundRole:
        return c.titleColor.isValid() ? QVariant(c.titleColor) : QVariant();
    case Qt::ForegroundRole:
        return c.titleFontColor.isValid() ? QVariant(c.titleFontColor) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell can be edited only when all three hold: the grid allows editing, the column is not
    // read-only, and the column maps to a field.
    if (grid_->isEditable() && !columns[index.column()].readOnly &&
        fieldOfColumn.value(index.column(), -1) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags are checked again here, so a setData call from code cannot write into a read-only
    // or unmapped cell.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int field = fieldOfColumn.value(index.column(), -1);
    bool stored = false;
    // stored turns true only after storeCell returns. If it throws, nothing is marked stored and
    // no dataChanged follows. When storeCell returns false (the dataset is no table), the typed
    // value is put into the snapshot so that it shows.
    guard(grid_->view(), [&] {
        // Shown as typed until the dataset reports its own change.
        if (!grid_->storeCell(row, index.column(), value))
            rows.setShown(row, field, value);
        stored = true;
    });
    // The whole row is reported changed, from column 0 to the last column.
    if (stored)
        emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return stored;
}

bool GridModel::reload(db::Dataset* dataset) {
    DatasetSnapshot fresh;
    fresh.read(dataset);
    // A snapshot with no fields never counts as the same, so a closed or empty dataset always
    // resets the model.
    bool sameFields = fresh.fieldCount() > 0 && fresh.fieldNames() == rows.fieldNames();
    for (int f = 0; sameFields && f < fresh.fieldCount(); ++f)
        sameFields = fresh.fieldType(f) == rows.fieldType(f);
    if (!sameFields) {
        // After a reset, row numbers mean nothing, so the marks and the indicator are dropped.
        // mapFields must follow the new rows, because field indexes may have moved.
        beginResetModel();
        rows = std::move(fresh);
        marks.clear();
        current = -1;
        mapFields();
        endResetModel();
        return true;
    }
    // The same fields with rows changed, added or taken away (a post, a
    // typed value, a delete): the view hears of the rows at the end that
    // came or went and repaints the rest; the indicator stays on its row
    // until the grid moves it. A reset would make the view lay out every
    // row again, on each post of a table that grows row by row.
    const int before = rows.rowCount();
    // Row counts before and after the reload.
    const int after = fresh.rowCount();
    // The marks are cleared on every reload. The rows they covered are remembered only so their
    // headers can be repainted without the bullet.
    const QSet<int> marked = std::exchange(marks, {});
    // Only the tail changes in the view's eyes. With 10 rows becoming 12, rows 10 to 11 are
    // inserted; with 10 becoming 8, rows 8 to 9 are removed.
    if (after > before)
        beginInsertRows({}, before, after - 1);
    else if (after < before)
        beginRemoveRows({}, after, before - 1);
    // The snapshot is swapped between the begin and end calls, as the model-change protocol
    // requires.
    rows = std::move(fresh);
    // An indicator on a row that no longer exists is dropped rather than left pointing past the
    // end.
    if (current >= after)
        current = -1;
    if (after > before)
        endInsertRows();
    else if (after < before)
        endRemoveRows();
    // Only formerly marked rows that still exist are announced; the removed ones have already left
    // the view.
    for (int r : marked)
        if (r < after)
            emit headerDataChanged(Qt::Vertical, r, r);
    // The rows shown are painted again; a dataChanged over every cell
    // would also have each header work out its size again.
    grid_->view()->viewport()->update();
    // false tells the caller that no reset took place.
    return false;
}

// Replacing every column resets the model. The field map is rebuilt inside the reset, so the view
// never sees columns and fieldOfColumn out of step.
void GridModel::setColumns(const QList<GridColumn>& list) {
    beginResetModel();
    columns = list;
    mapFields();
    endResetModel();
}

// index must already be a valid column; it is not checked. The field map is rebuilt because the
// column's field name may have changed.
void GridModel::changeColumn(int index, const GridColumn& column) {
    columns[index] = column;
    mapFields();
    emit headerDataChanged(Qt::Horizontal, index, index);
    // Only that column's cells are repainted, and only when there are rows to cover.
    if (rowCount() > 0)
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

// Both the old and the new indicator rows repaint their headers; -1 or a row past the end is
// skipped.
void GridModel::updateIndicator(int oldRow, int newRow) {
    current = newRow;
    // On the first move oldRow is typically -1, so only the new row's header repaints.
    for (int r : {oldRow, newRow})
        if (r >= 0 && r < rowCount())
            emit headerDataChanged(Qt::Vertical, r, r);
}

void GridModel::mapFields() {
    // The map gets one entry per column, in column order, with -1 where the snapshot has no such
    // field.
    fieldOfColumn.clear();
    for (const GridColumn& c : columns)
        fieldOfColumn << rows.fieldIndex(c.fieldName);
}

// ---------------------------------------------------------- GridDelegate

GridDelegate::GridDelegate(GridOwner* grid, const GridModel* model)
    : QStyledItemDelegate(grid->view()), grid_(grid), model_(model) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // cellStyle gives a fresh copy each time, so the hook's changes apply to this paint only.
    GridCellPaint cell = grid_->cellStyle(index.row(), index.column());
    const GridRowView view(*grid_, index.row());
    // cell.data points at a GridRowView on this call's stack, so a hook must not keep it after
    // returning.
    cell.painter = painter;
    cell.rect = option.rect;
    cell.data = &view;
    // save/restore brackets the hook and the default drawing, so painter changes made by the hook
    // do not reach the grid lines drawn below.
    painter->save();
    // The hook runs under the view's guard, with the view as the context of any error it raises.
    if (const auto& hook = grid_->cellPaintHook())
        guard(grid_->view(), [&] { hook(cell); });
    // A hook that painted the cell itself clears defaultDrawing and skips this block.
    if (cell.defaultDrawing) {
        painter->fillRect(cell.rect, cell.background);
        painter->setPen(cell.textColor);
        painter->setFont(cell.font);
        // Alignment comes from data(), so a column's own setting or the numeric right-alignment
        // applies here too.
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // 2 pixels of padding on each side of the text.
        const QRect textRect = cell.rect.adjusted(2, 0, -2, 0);
        painter->setClipRect(cell.rect);
        // Too wide a text keeps its start: a number cut from the left
        // would read as another number.
        const QString text = painter->fontMetrics().elidedText(
            index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, int(align) | Qt::TextSingleLine, text);
    }
    // Grid lines use the palette's Mid colour in a fresh save. They are drawn even when the hook
    // did its own painting.
    painter->restore();
    painter->save();
    painter->setPen(grid_->view()->palette().color(QPalette::Mid));
    const QRect r = option.rect;
    if (grid_->drawsColumnLines())
        painter->drawLine(r.topRight(), r.bottomRight());
    if (grid_->drawsRowLines())
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const GridModel& m = *model_;
    // A column without a field gets no editor at all.
    const int field = m.fieldOfColumn.value(index.column(), -1);
    if (field < 0)
        return nullptr;
    // The size stays 0 when the dataset is missing, closed, or lacks the column's field.
    int size = 0;
    if (db::Dataset* ds = grid_->dataset(); ds && ds->active())
        if (const db::Field* f = ds->findField(m.columns[index.column()].fieldName))
            size = f->size();
    auto* editor = new GridCellEditor(m.rows.fieldType(field), size, parent);
    // The editor takes the cell's font, so typed text looks like the shown text.
    editor->setFont(grid_->cellStyle(index.row(), index.column()).font);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Only GridCellEditor is primed with the raw EditRole value; any other editor falls back to
    // the standard behaviour.
    if (auto* cell = qobject_cast<GridCellEditor*>(editor))
        cell->startWith(index.data(Qt::EditRole));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    auto* cell = qobject_cast<GridCellEditor*>(editor);
    if (!cell) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An editor left unchanged writes nothing, so opening and leaving a cell does not store its
    // old value again.
    if (!cell->changed())
        return;
    QVariant value;
    // The value is rounded to the column's decimals before it reaches setData; an unreadable text
    // stores nothing.
    if (typedValue(*cell, value))
        model->setData(index, comCasas(value, model_->columns[index.column()].decimals),
                       Qt::EditRole);
}

bool GridDelegate::typedValue(const GridCellEditor& cell, QVariant& value) const {
    bool read = false;
    // Only EConvertError is handled here, by showing its message; read stays false. Other
    // exceptions are left to the guard.
    guard(grid_->view(), [&] {
        // A text that is no number or date is the user's slip, not a
        // fault of the program: its own message, in a plain box.
        try {
            value = cell.value();
            read = true;
        } catch (const kovrel::EConvertError& e) {
            Application::instance().showException(e);
        }
    });
    return read;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    // Ending here with false lets the editor receive the focus change, but the base filter's
    // commit-on-focus-out is not reached, so nothing is written.
    auto* cell = qobject_cast<GridCellEditor*>(object);
    // Another window taking the focus (a message box, another program)
    // leaves the cell open as it is: it is written when the user leaves
    // it, not because a box came up over it.
    if (cell && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    // Any other object or event goes to the standard handling.
    if (!cell || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool moves = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                       key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Ctrl or Alt combinations, and keys that do not move, keep their usual meaning in the editor.
    // When the changed text cannot be read, the key is swallowed and the cell stays open.
    if (!moves || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QStyledItemDelegate::eventFilter(object, event);
    // A text that is no value keeps the cell open, with the error shown.
    if (QVariant value; cell->changed() && !typedValue(*cell, value))
        return true;
    // Reached only when the text is unchanged or reads as a value. commitData has the view call
    // setModelData, which reads and stores it.
    emit commitData(cell);
    emit closeEditor(cell, NoHint);
    // A copy of the key is sent to the view, so that once the editor closes it moves exactly as it
    // would with no editor open.
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(grid_->view(), &again);
    return true;
}

} // namespace kovrel::ui
