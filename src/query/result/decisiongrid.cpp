/*
 * Shows one summary of a DecisionCube as a read-only table whose headings are ordinary cells
 * rather than header sections. refresh asks the cube for the CrossTab of the current summary, then
 * writes bold heading cells and right-aligned value cells, using the cube's own texts for
 * dimension values and figures. Changing the summary or the totals flag redraws at once, but
 * setCube does not, so setCube must come before either. The column width lives in the horizontal
 * header's default section size and is applied again to every column after each layout.
 */
#include "query/result/decisiongrid.h"

#include "query/result/decisioncube.h"

#include <QHeaderView>

namespace kovrel::cube {

namespace {
const QString kTotal = QStringLiteral("Total");
}

// Both headers are hidden because refresh writes the titles into the cells; a zero minimum section
// size lets widths down to the form's minimum of 20 take effect.
DecisionGrid::DecisionGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
}

void DecisionGrid::setCurrentSummary(int summary) {
    summary_ = summary;
    refresh();
}

void DecisionGrid::setShowTotals(bool show) {
    totals_ = show;
    refresh();
}

int DecisionGrid::defaultColumnWidth() const {
    return horizontalHeader()->defaultSectionSize();
}

void DecisionGrid::setDefaultColumnWidth(int width) {
    // The default only sizes sections created later, so the loop resizes the columns that already
    // exist.
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width);
    viewport()->update();
}

QString DecisionGrid::cellText(int row, int column) const {
    const QTableWidgetItem* i = item(row, column);
    return i ? i->text() : QString();
}

void DecisionGrid::setCell(int row, int column, const QString& text, bool heading) {
    // A new item is made on each call, and setItem replaces whatever item was in that cell.
    auto* i = new QTableWidgetItem(text);
    if (heading) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
        i->setBackground(palette().button());
    } else {
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    setItem(row, column, i);
}

void DecisionGrid::refresh() {
    // Spans are cleared first so that the title span of an earlier layout does not carry over into
    // the new one.
    clearSpans();
    setRowCount(0);
    setColumnCount(0);
    // With no cube or a summary out of range, the grid is left empty.
    if (!cube_ || summary_ < 0 || summary_ >= cube_->summaryCount())
        return;
    const DecisionCube& c = *cube_;
    const DecisionCube::CrossTab t = c.crossTab(summary_);
    const bool linhas = c.dimensionCount() > 0;
    const bool colunas = c.dimensionCount() > 1;
    const int extra = totals_ ? 1 : 0;
    // Heading rows: the summary (and the column dimension), then the
    // column values.
    const int topo = colunas ? 2 : 1;
    const int esquerda = linhas ? 1 : 0;
    // Example: two dimensions, 3 column values, 4 row values, totals on: topo 2 and esquerda 1, so
    // 1+3+1 = 5 columns and 2+4+1 = 7 rows; with no dimension the grid has 1 column and 1+1+0 = 2
    // rows.
    const int nColunas = esquerda + (colunas ? t.columns + extra : 1);
    const int nLinhas = topo + t.rows + (linhas ? extra : 0);
    setRowCount(nLinhas);
    setColumnCount(nColunas);

    const QString resumo = c.summary(summary_).name;
    if (colunas) {
        setCell(0, 0, resumo, true);
        setCell(0, 1, c.dimension(1).name, true);
        if (nColunas > 2)
            setSpan(0, 1, 1, nColunas - 1);
        setCell(1, 0, c.dimension(0).name, true);
        for (int k = 0; k < t.columns; ++k)
            setCell(1, 1 + k, c.dimensionText(1, k), true);
        if (totals_)
            setCell(1, 1 + t.columns, kTotal, true);
    } else if (linhas) {
        setCell(0, 0, c.dimension(0).name, true);
        setCell(0, 1, resumo, true);
    } else {
        setCell(0, 0, resumo, true);
    }

    for (int r = 0; r < t.rows; ++r) {
        if (linhas)
            setCell(topo + r, 0, c.dimensionText(0, r), true);
        for (int k = 0; k < t.columns; ++k)
            setCell(topo + r, esquerda + k, c.summaryText(summary_, t.cell(r, k)), false);
        // A row-total column appears only when there is a second dimension, because with one
        // dimension the single value column already holds each row's figure.
        if (colunas && totals_)
            setCell(topo + r, esquerda + t.columns, c.summaryText(summary_, t.rowTotals[size_t(r)]),
                    false);
    }
    if (linhas && totals_) {
        const int ultima = topo + t.rows;
        setCell(ultima, 0, kTotal, true);
        // The column totals exist only when there is a second dimension; with one dimension,
        // nColunas-1 is the value column itself, so the grand total sits under the values.
        for (int k = 0; k < t.columns && colunas; ++k)
            setCell(ultima, esquerda + k, c.summaryText(summary_, t.columnTotals[size_t(k)]),
                    false);
        setCell(ultima, nColunas - 1, c.summaryText(summary_, t.total), false);
    }
    // The columns were just created, so the current width is applied to them again.
    setDefaultColumnWidth(defaultColumnWidth());
}

} // namespace kovrel::cube
