/*
 * TDBGrid3D is a QTableView over a dataset. GridModel holds the columns, a DatasetSnapshot of the
 * rows, the row marks and the current row, and GridDelegate draws the cells. A DatasetLink routes
 * dataset notices to datasetChanged(). That re-reads the rows or only moves the current row, while
 * the user's moves go back to the dataset by bookmark through moveDatasetTo(). Three flags break
 * loops. reading_ makes notices ignored while the grid reads or writes the dataset, syncing_ stops
 * currentChanged() from moving the dataset while the grid follows it, and sizing_ stops the grid's
 * own resizes from counting as user drags.
 */
#include "ui/dbgrid.h"

#include "db/fieldkind.h"
#include "db/table.h"
#include "text/exception.h"
#include "text/format.h"
#include "ui/dialogs.h"
#include "ui/gridmodel.h"
#include "ui/numedit.h"
#include "ui/slotguard.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace kovrel::ui {

namespace {

// The row indicator: a column of fixed width and fixed row height, whose
// size needs no look at the rows' texts (the size QHeaderView works out
// asks the style about up to 200 rows again after every change of a row
// or of the indicator, which made each post of a growing table slow).
class IndicatorHeader : public QHeaderView {
public:
    explicit IndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    // setFixedWidth(14) in the grid sets the minimum width, so the hint is 14 pixels wide and one
    // default row high.
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

// A text as a value of the field: numbers (thousands separators ignored)
// and dates read with the module's format settings (EConvertError when
// they are none); empty text is a blank field.
QVariant valueForField(const db::Field& field, const QVariant& value) {
    // A value that is not a string, such as one from a typed editor, is stored as it is.
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    // Only surrounding spaces are removed before the test, so "   " also blanks the field.
    if (text.isEmpty())
        return {};
    // A time or a byte field takes the text as it is.
    const db::FieldType type = field.dataType();
    if (type == db::FieldType::Time || type == db::FieldType::Bytes)
        return value;
    // The conversions can throw, and the exception leaves storeCell() after the table has already
    // entered edit mode.
    switch (db::fieldKind(type)) {
    case db::FieldKind::Integer:
        return text::strToInt64(text);
    case db::FieldKind::Float:
        return numberFromText(text);
    case db::FieldKind::DateTime:
        return text::strToDateTime(text);
    case db::FieldKind::Boolean:
    case db::FieldKind::Text:
        // Boolean and text fields receive the original string, without trimming.
        break;
    }
    return value;
}

} // namespace

TDBGrid3D::TDBGrid3D(QWidget* parent) : QTableView(parent) {
    setVerticalHeader(new IndicatorHeader(this));
    model_ = new GridModel(this);
    delegate_ = new GridDelegate(this, model_);
    setModel(model_);
    setItemDelegate(delegate_);
    setShowGrid(false); // the delegate draws the lines the options ask for
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height is fixed at the font height plus 5, so every row is the same height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 5);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setSectionsClickable(false);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(section); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // Resizes made by the grid itself run with sizing_ set and are ignored. The range
                // check skips sections that have no GridColumn.
                if (sizing_ || section < 0 || section >= model_->columns.size())
                    return;
                // The user's drag gives the column its width.
                model_->columns[section].width = size;
                model_->columns[section].autoWidth = false;
            });
    // Headers, edit triggers and selection behaviour start from the default options_.
    applyOptions();
}

TDBGrid3D::~TDBGrid3D() = default;

// -------------------------------------------------------------- dataset

void TDBGrid3D::setDataset(db::Dataset* dataset) {
    // A dataset that has since died reads as null here, so a dataset at the same address is
    // attached again.
    if (dataset == link_.dataset())
        return;
    // attach() drops any earlier subscription. The listener is tied to this grid and removes
    // itself if the grid is destroyed first.
    link_.attach(dataset, this, [this](db::Dataset::Change change) { datasetChanged(change); });
    refresh();
}

void TDBGrid3D::refresh() {
    reloadRows(true);
}

void TDBGrid3D::reloadRows(bool widenNow) {
    // Re-reading keeps the cell's column: an edit must not move the
    // cursor to the first column.
    const int coluna = currentIndex().column();
    // The reload can itself cause dataset notices, and the flag makes datasetChanged() ignore
    // them. The catch clears the flag before rethrowing, so that later notices are not ignored for
    // good.
    reading_ = true;
    bool reset = false;
    try {
        // A true result is handled as a reset of the rows. The current index is then rebuilt from
        // the dataset's bookmark, in the saved column.
        reset = model_->reload(link_.dataset());
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
    // Self-sizing columns grow to what the rows now need, never shrink:
    // rows changed one by one are measured once their burst is over.
    if (reset || widenNow)
        applyColumnWidths(true);
    else
        widenColumnsLater();
    if (reset) {
        syncCurrentFromDataset(coluna);
        return;
    }
    // Rows re-read in place: the indicator moves only if the row did, and
    // the row is told again either way, as after a reset.
    const int antes = model_->current;
    syncCurrentFromDataset(coluna);
    // If the same row is still current, syncCurrentFromDataset() returns without a signal. So it
    // is sent here, and listeners see the row's new values.
    if (model_->current == antes && antes >= 0)
        emit currentRowChanged(antes);
}

void TDBGrid3D::datasetChanged(db::Dataset::Change change) {
    // These are notices caused by the grid's own reload or edit, which the grid has already
    // handled.
    if (reading_)
        return;
    switch (change) {
    case db::Dataset::Change::Opened:
    case db::Dataset::Change::Closed:
        refresh();
        break;
    case db::Dataset::Change::DataChanged:
        // Data changes arrive in bursts, such as posting rows one by one. So widening is left to
        // one queued pass instead of running for every notice.
        reloadRows(false);
        break;
    case db::Dataset::Change::Scrolled:
        // Only the current record moved, so the rows are not re-read.
        syncCurrentFromDataset();
        break;
    }
}

void TDBGrid3D::syncCurrentFromDataset(int column) {
    db::Dataset* ds = link_.dataset();
    int row = -1;
    // The row is -1 when the dataset is gone or closed, when the grid has no rows, or when the
    // current bookmark is not among them.
    if (ds && ds->active() && model_->rowCount() > 0)
        row = model_->rows.rowOf(ds->bookmark());
    // If nothing changed, no repaint and no currentRowChanged occur.
    if (row == model_->current)
        return;
    const int old = model_->current;
    model_->updateIndicator(old, row);
    // While syncing_ is set, the setCurrentIndex() below only moves the view. currentChanged()
    // does not send it back to the dataset.
    syncing_ = true;
    if (row >= 0 && model_->columnCount() > 0) {
        // An explicit column wins, then the view's current column, clamped to the columns that
        // exist. For example, a saved column of 5 with 3 columns gives 2, and -1 with no current
        // column gives 0.
        const int col =
            qBound(0, column >= 0 ? column : currentIndex().column(), model_->columnCount() - 1);
        setCurrentIndex(model_->index(row, col));
    } else if (row < 0) {
        setCurrentIndex({});
    }
    syncing_ = false;
    viewport()->update();
    emit currentRowChanged(row);
}

void TDBGrid3D::moveDatasetTo(int row) {
    db::Dataset* ds = link_.dataset();
    // Rows outside the snapshot, or a closed or missing dataset, leave the cursor where it is.
    if (!ds || !ds->active() || row < 0 || row >= model_->rowCount())
        return;
    const db::Bookmark target = model_->rows.bookmark(row);
    if (ds->bookmark() != target)
        ds->gotoBookmark(target); // its Scrolled notice moves the indicator
    else if (model_->current != row)
        syncCurrentFromDataset();
}

bool TDBGrid3D::storeCell(int row, int column, const QVariant& value) {
    // The record is made current first, so that the edit applies to the row that was edited.
    moveDatasetTo(row);
    // A table takes the value at once, in edit mode until the row is
    // left or posted, as a data-aware grid does. The grid reads the
    // row from the table again rather than every row: reading them
    // all would drop the open cell editor in the middle of its work.
    auto* table = dynamic_cast<db::Table*>(link_.dataset());
    if (!table) {
        // A dataset that is not a table only receives the signal, and false tells the caller that
        // nothing was stored.
        emit cellEdited(row, column, value);
        return false;
    }
    const db::Field* f = table->fieldByName(model_->columns[column].fieldName);
    // The destructor clears reading_ on every exit, including a conversion error. While the flag
    // is set, the DataChanged notices sent by edit() and setFieldValue() are ignored, so the open
    // editor is not lost to a reload.
    struct Reading {
        bool& flag;
        ~Reading() { flag = false; }
    } reading{reading_ = true};
    table->edit();
    table->setFieldValue(f->fieldName(), valueForField(*f, value));
    emit cellEdited(row, column, value);
    return true;
}

const DatasetSnapshot& TDBGrid3D::shownRows() const {
    return model_->rows;
}

void TDBGrid3D::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // An open editor writes its value into the cell left first.
    QTableView::currentChanged(current, previous);
    // A move made because the grid follows the dataset, or a move to no cell, only repositions the
    // ellipsis.
    if (syncing_ || !current.isValid()) {
        placeEllipsis();
        viewport()->update();
        return;
    }
    const bool otherRow = current.row() != model_->current;
    const bool otherColumn = previous.isValid() && current.column() != previous.column();
    auto* table = dynamic_cast<db::Table*>(link_.dataset());
    const bool typed = table && table->modified();
    // The column is "left" on a column change, or on a row change while the table holds unposted
    // edits. For example, moving down within the same column of an unmodified table sends no
    // colExit or colEnter.
    const bool leaving = previous.isValid() && (otherColumn || (otherRow && typed));
    const int row = current.row();
    const int column = current.column();
    guard(this, [&] {
        // The order matters: colExit sees the old record, moveDatasetTo() changes the record, and
        // then colEnter sees the new one.
        if (leaving)
            emit colExit(previous.column());
        if (otherRow)
            moveDatasetTo(row);
        if (leaving)
            emit colEnter(column);
    });
    placeEllipsis();
    viewport()->update();
}

bool TDBGrid3D::hasEllipsis() const {
    const QModelIndex at = currentIndex();
    // The button appears only for an editable grid, on a current cell whose column asks for it.
    return isEditable() && at.isValid() && at.column() < model_->columns.size() &&
           model_->columns[at.column()].ellipsisButton;
}

void TDBGrid3D::placeEllipsis() {
    if (!hasEllipsis()) {
        if (ellipsis_)
            ellipsis_->hide();
        return;
    }
    // The button is created once, as a child of the viewport. The grid is a QAbstractItemView, so
    // formComponents() never descends to this named button.
    if (!ellipsis_) {
        ellipsis_ = new QToolButton(viewport());
        ellipsis_->setObjectName(QStringLiteral("BotaoReticencias"));
        ellipsis_->setText(QStringLiteral("..."));
        ellipsis_->setFocusPolicy(Qt::NoFocus);
        connect(ellipsis_, &QToolButton::clicked, this, [this] { emit editButtonClick(); });
    }
    const QRect cell = visualRect(currentIndex());
    // The button is square up to 18 pixels and sits against the cell's right edge. For example, a
    // cell 20 pixels high gets an 18×20 button whose right edge is cell.right().
    const int side = qMin(cell.height(), 18);
    ellipsis_->setGeometry(cell.right() - side + 1, cell.top(), side, cell.height());
    ellipsis_->show();
    ellipsis_->raise();
}

void TDBGrid3D::updateGeometries() {
    QTableView::updateGeometries();
    // Layout changes and scrolling move the cell, so the button is placed again after each.
    placeEllipsis();
}

void TDBGrid3D::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    placeEllipsis();
}

// -------------------------------------------------------------- options

void TDBGrid3D::setOptions(Options options) {
    options_ = options;
    applyOptions();
}

void TDBGrid3D::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    applyOptions();
}

bool TDBGrid3D::isEditable() const {
    // Editing is possible only with the Editing option, without whole-row selection, and when not
    // set read-only.
    return options_.testFlag(Editing) && !options_.testFlag(RowSelect) && !readOnly_;
}

void TDBGrid3D::applyOptions() {
    horizontalHeader()->setVisible(options_.testFlag(Titles));
    verticalHeader()->setVisible(options_.testFlag(Indicator));
    horizontalHeader()->setSectionResizeMode(
        options_.testFlag(ColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setTabKeyNavigation(options_.testFlag(Tabs));
    setSelectionBehavior(options_.testFlag(RowSelect) ? SelectRows : SelectItems);
    EditTriggers triggers = NoEditTriggers;
    if (isEditable()) {
        triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
        // With AlwaysShowEditor, moving to a cell opens its editor at once.
        if (options_.testFlag(AlwaysShowEditor))
            triggers |= CurrentChanged;
    }
    setEditTriggers(triggers);
    placeEllipsis();
    viewport()->update();
}

// -------------------------------------------------------------- columns

int TDBGrid3D::columnCount() const {
    return static_cast<int>(model_->columns.size());
}

const GridColumn& TDBGrid3D::column(int index) const {
    // This is the single range check, and removeColumn() uses it as well.
    if (index < 0 || index >= model_->columns.size())
        throw EInvalidOperation(QStringLiteral("Índice de coluna fora dos limites: %1").arg(index));
    return model_->columns[index];
}

QList<GridColumn> TDBGrid3D::columns() const {
    return model_->columns;
}

void TDBGrid3D::setColumns(const QList<GridColumn>& columns) {
    model_->setColumns(columns);
    applyColumnWidths();
}

int TDBGrid3D::addColumn(const GridColumn& column) {
    QList<GridColumn> list = model_->columns;
    list.append(column);
    setColumns(list);
    // This is the index of the appended column, always the last.
    return static_cast<int>(list.size()) - 1;
}

void TDBGrid3D::setColumn(int index, const GridColumn& column) {
    GridColumn c = column;
    // A width the caller changed is a width given.
    if (c.width != this->column(index).width)
        c.autoWidth = false;
    model_->changeColumn(index, c);
    // A self-sizing column never ends up narrower than its contents need.
    if (c.autoWidth)
        c.width = std::max(c.width, neededWidth(index));
    model_->columns[index].width = c.width;
    // sizing_ keeps the header's sectionResized from clearing autoWidth for this resize made by
    // the program.
    const QScopedValueRollback<bool> sizing(sizing_, true);
    horizontalHeader()->resizeSection(index, c.width);
}

void TDBGrid3D::removeColumn(int index) {
    (void)column(index);
    QList<GridColumn> list = model_->columns;
    list.removeAt(index);
    setColumns(list);
}

void TDBGrid3D::clearColumns() {
    setColumns({});
}

QString TDBGrid3D::columnTitle(int index) const {
    // The column's own title wins. Next comes the field's display label while the dataset is open.
    // The field name is the last resort.
    const GridColumn& c = column(index);
    if (!c.title.isEmpty())
        return c.title;
    if (db::Dataset* ds = link_.dataset())
        if (ds->active())
            if (const db::Field* f = ds->findField(c.fieldName))
                return f->displayLabel();
    return c.fieldName;
}

void TDBGrid3D::setColumnTitle(int index, const QString& title) {
    GridColumn c = column(index);
    c.title = title;
    // Only the title changes. Widths are not recomputed.
    model_->changeColumn(index, c);
}

void TDBGrid3D::addFieldColumns() {
    db::Dataset* ds = link_.dataset();
    // Columns are added only for an open dataset, after any existing columns, and only for fields
    // marked visible.
    if (!ds || !ds->active())
        return;
    QList<GridColumn> list = model_->columns;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const db::Field* f = ds->field(i);
        if (!f->visible())
            continue;
        GridColumn c(f->fieldName(), f->displayLabel());
        c.width = defaultColumnWidth(*f, c.title);
        list.append(c);
    }
    setColumns(list);
}

int TDBGrid3D::defaultColumnWidth(const db::Field& field, const QString& title) const {
    const QFontMetrics fm(font());
    // The width falls back to the field size, kept between 4 and 30 characters. For example, with
    // an average character width of 7, a size of 100 gives 30 × 7 = 210 against the title width,
    // plus 8.
    const int chars = field.displayWidth() > 0 ? field.displayWidth() : qBound(4, field.size(), 30);
    return qMax(fm.horizontalAdvance(title), fm.averageCharWidth() * chars) + 8;
}

int TDBGrid3D::neededWidth(int index) const {
    // The title as the header draws it, and the values as the cells do
    // (two pixels each side and the line); the first rows are enough to
    // see the values' sizes without measuring a large dataset.
    constexpr int kMeasuredRows = 300;
    constexpr int kCellMargins = 6;
    constexpr int kMaxValueWidth = 400;
    const GridColumn& c = model_->columns[index];
    // The title is measured with the header's own size hint, so sort marks and margins count.
    const int title = horizontalHeader()->sectionSizeHint(index);
    const QFontMetrics fm(c.font ? *c.font : font());
    int values = 0;
    const int rows = std::min(model_->rowCount(), kMeasuredRows);
    // A column repeats its values (units, rates, dates): each text is
    // shaped once.
    QHash<QString, int> widths;
    for (int r = 0; r < rows; ++r) {
        const QString text = cellText(r, index);
        auto width = widths.constFind(text);
        if (width == widths.cend())
            width = widths.insert(text, fm.horizontalAdvance(text));
        // For example, a text 50 pixels wide needs 56.
        values = std::max(values, *width + kCellMargins);
    }
    // Only the values are capped at 400. A title 450 pixels wide still gives 450.
    return std::max(title, std::min(values, kMaxValueWidth));
}

void TDBGrid3D::applyColumnWidths(bool keepWider) {
    const QScopedValueRollback<bool> sizing(sizing_, true);
    for (int i = 0; i < model_->columns.size(); ++i) {
        // Columns with a width set by the caller or the user are applied as they are.
        GridColumn& c = model_->columns[i];
        // New rows widen a column that sizes itself, never narrow it: the
        // columns stay put while the user works.
        if (c.autoWidth)
            c.width = keepWider ? std::max(c.width, neededWidth(i)) : neededWidth(i);
        horizontalHeader()->resizeSection(i, c.width);
    }
}

void TDBGrid3D::widenColumnsLater() {
    // Any number of requests before the event loop runs lead to a single measuring pass.
    if (widenPending_)
        return;
    widenPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            widenPending_ = false;
            applyColumnWidths(true);
        },
        Qt::QueuedConnection);
}

int TDBGrid3D::fieldOf(int column) const {
    // A column without a field gives -1. cellValue() then gets an invalid QVariant, because the
    // snapshot rejects that field index.
    return model_->fieldOfColumn.value(column, -1);
}

// ----------------------------------------------------------------- rows

int TDBGrid3D::rowCount() const {
    return model_->rowCount();
}

int TDBGrid3D::currentRow() const {
    return model_->current;
}

QString TDBGrid3D::cellText(int row, int column) const {
    // The text comes through the model's display role, so it matches what the cells show,
    // including shown overrides.
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QVariant TDBGrid3D::cellValue(int row, int column) const {
    return model_->rows.value(row, fieldOf(column));
}

bool TDBGrid3D::isMarked(int row) const {
    return model_->marks.contains(row);
}

void TDBGrid3D::setMarked(int row, bool marked) {
    if (row < 0 || row >= rowCount())
        return;
    if (marked)
        model_->marks.insert(row);
    else
        model_->marks.remove(row);
    // The vertical header is told so that the row indicator repaints with the mark.
    emit model_->headerDataChanged(Qt::Vertical, row, row);
    viewport()->update();
}

void TDBGrid3D::clearMarks() {
    model_->marks.clear();
    // With no rows, the range 0..-1 is not sent.
    if (rowCount() > 0)
        emit model_->headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    viewport()->update();
}

QList<db::Bookmark> TDBGrid3D::markedBookmarks() const {
    // The marks are sorted by row, so the bookmarks come out in screen order.
    QList<int> rows(model_->marks.begin(), model_->marks.end());
    std::sort(rows.begin(), rows.end());
    QList<db::Bookmark> out;
    for (int r : rows)
        out << model_->rows.bookmark(r);
    return out;
}

int TDBGrid3D::markedCount() const {
    return static_cast<int>(model_->marks.size());
}

// ------------------------------------------------------------- painting

void TDBGrid3D::setCellPaintHook(CellPaintHook hook) {
    paintHook_ = std::move(hook);
    viewport()->update();
}

TDBGrid3D::CellPaint TDBGrid3D::cellStyle(int row, int column) const {
    // The cell starts from the palette, then the column's colour, font and font colour apply, and
    // finally the selection colours override both.
    CellPaint cell;
    cell.row = row;
    cell.column = column;
    const QPalette pal = palette();
    cell.background = pal.color(QPalette::Base);
    cell.textColor = pal.color(QPalette::Text);
    cell.font = font();
    if (column >= 0 && column < model_->columns.size()) {
        const GridColumn& c = model_->columns[column];
        cell.gridColumn = &c;
        if (c.color.isValid())
            cell.background = c.color;
        if (c.font)
            cell.font = *c.font;
        if (c.fontColor.isValid())
            cell.textColor = c.fontColor;
    }
    cell.focused = hasFocus();
    const bool current = row >= 0 && row == model_->current;
    // With RowSelect, the whole current row is highlighted. Otherwise only its current column is.
    // A marked row is always highlighted when MultiSelect is on.
    const bool inSelection =
        current && (options_.testFlag(RowSelect) || column == currentIndex().column());
    const bool marked = options_.testFlag(MultiSelect) && model_->marks.contains(row);
    cell.selected =
        marked || (inSelection && (cell.focused || options_.testFlag(AlwaysShowSelection)));
    if (cell.selected) {
        cell.background = pal.color(QPalette::Active, QPalette::Highlight);
        cell.textColor = pal.color(QPalette::Active, QPalette::HighlightedText);
    }
    return cell;
}

void TDBGrid3D::commitEditor() {
    // Outside the editing state there is no open editor to write back.
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor is the focused child of the viewport.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    // The value is written into the model before the editor closes. NoHint means focus does not
    // move on.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---------------------------------------------------------------- input

void TDBGrid3D::mousePressEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    // Ctrl-click toggles a row's mark. Shift-click marks every row from the current row, or row 0
    // if none, to the clicked one; for example, current 2 and clicked 5 marks rows 2 to 5. A plain
    // click clears all marks. The base class still moves the current cell afterwards.
    if (options_.testFlag(MultiSelect) && row >= 0 && event->button() == Qt::LeftButton) {
        if (event->modifiers() & Qt::ControlModifier) {
            setMarked(row, !isMarked(row));
        } else if (event->modifiers() & Qt::ShiftModifier) {
            const int from = qMax(0, model_->current);
            for (int r = qMin(from, row); r <= qMax(from, row); ++r)
                model_->marks.insert(r);
            viewport()->update();
        } else {
            clearMarks();
        }
    }
    QTableView::mousePressEvent(event);
}

void TDBGrid3D::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TDBGrid3D::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Delete is always consumed. The request goes out only for an editable grid with rows,
    // and only after confirmation when ConfirmDelete is set.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        if (isEditable() && rowCount() > 0) {
            const bool confirmed =
                !options_.testFlag(ConfirmDelete) ||
                Dialogs::messageDlg(QStringLiteral("Excluir registro?"), MsgDlgType::Confirmation,
                                    {MsgDlgBtn::OK, MsgDlgBtn::Cancel}) == mrOk;
            if (confirmed)
                emit deleteRequested();
        }
        event->accept();
        return;
    }
    // Ctrl+Enter works like clicking the ellipsis, but only where the button is shown.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers().testFlag(Qt::ControlModifier) && hasEllipsis()) {
        emit editButtonClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier &&
        options_.testFlag(MultiSelect)) {
        // With no current row (-1), setMarked() ignores the toggle.
        setMarked(model_->current, !isMarked(model_->current));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid3D::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The selection colour depends on hasFocus() in cellStyle(), so gaining or losing focus
    // repaints the cells.
    viewport()->update();
}

void TDBGrid3D::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace kovrel::ui
