/*
 * Reads one row of the grid's shown snapshot by field name, looking it up on each call, so a paint
 * hook sees the same values the grid draws.
 */
#include "ui/gridowner.h"

namespace kovrel::ui {

bool GridRowView::datasetEmpty() const {
    return grid_.shownRows().rowCount() == 0;
}

bool GridRowView::hasField(const QString& name) const {
    return grid_.shownRows().fieldIndex(name) >= 0;
}

QVariant GridRowView::value(const QString& name) const {
    const DatasetSnapshot& rows = grid_.shownRows();
    return rows.value(row_, rows.fieldIndex(name));
}

QString GridRowView::text(const QString& name) const {
    const DatasetSnapshot& rows = grid_.shownRows();
    return rows.text(row_, rows.fieldIndex(name));
}

} // namespace kovrel::ui
