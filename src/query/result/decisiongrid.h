#pragma once

#include <QTableWidget>

namespace kovrel::cube {

class DecisionCube;

// The cross-tab of one summary of a cube: a title row with the summary
// and the column dimension, a row of column values, one row per value of
// the row dimension, and the totals (a last column and a last row, when
// shown). Read-only.
class DecisionGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit DecisionGrid(QWidget* parent = nullptr);

    void setCube(DecisionCube* cube) { cube_ = cube; }
    DecisionCube* cube() const { return cube_; }
    // The summary shown; -1 for none.
    int currentSummary() const { return summary_; }
    void setCurrentSummary(int summary);
    bool showTotals() const { return totals_; }
    void setShowTotals(bool show);
    int defaultColumnWidth() const;
    void setDefaultColumnWidth(int width);

    // Lays the cells out again from the cube.
    void refresh();
    // The text of a cell; empty outside the grid.
    QString cellText(int row, int column) const;

private:
    void setCell(int row, int column, const QString& text, bool heading);

    DecisionCube* cube_ = nullptr;
    int summary_ = -1;
    bool totals_ = true;
};

} // namespace kovrel::cube
