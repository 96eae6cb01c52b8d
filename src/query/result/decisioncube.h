#pragma once

#include "db/dataset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace kovrel::db {
class Query;
}

// The cross-tab of a grouped query: its plain columns are the dimensions,
// its aggregate columns (SUM, COUNT, AVG, MIN, MAX) the summaries.
namespace kovrel::cube {

// How the values of a summary combine when a cell or a total covers
// several rows of the query.
enum class Combine {
    Sum,  // SUM and COUNT: their sum
    Min,  // MIN: the least
    Max,  // MAX: the greatest
    None, // AVG and other expressions: not derivable from the rows, so a
          // cell or total that covers several rows is computed again over
          // the query's data behind it
};

struct Dimension {
    QString fieldName;
    QString name; // as shown; the field name at first
    int field = -1;
};

struct Summary {
    QString fieldName;
    QString name;          // as shown; the field name at first
    QString displayFormat; // a figure's: dates and texts show as the grid shows them
    Combine combine = Combine::Sum;
    int field = -1;
    db::FieldType dataType = db::FieldType::Unknown;
};

// The cube over a query. The first dimension goes down the rows, the
// second across the columns; cells of further dimensions are combined
// into them. The rows of the query are read once, by build(); the cube
// keeps what it read when the query closes.
class DecisionCube {
public:
    static constexpr int kMaxDimensions = 5;
    static constexpr int kMaxSummaries = 10;

    void setDataSet(db::Query* query) { query_ = query; }
    db::Query* dataSet() const { return query_; }

    // Forgets the dimensions, the summaries and the rows read.
    void clearDimensionMap();
    // Reads the open query: each item of its select list is a summary when
    // it holds an aggregate function, else a dimension (beyond the limits,
    // further ones are left out).
    void build();

    int dimensionCount() const { return int(dimensions_.size()); }
    const Dimension& dimension(int index) const { return dimensions_.at(size_t(index)); }
    int summaryCount() const { return int(summaries_.size()); }
    Summary& summary(int index) { return summaries_.at(size_t(index)); }
    const Summary& summary(int index) const { return summaries_.at(size_t(index)); }

    // The distinct values of a dimension in ascending order, NULL last.
    const QVariantList& values(int dimension) const;

    // A summary laid out by the first dimension (rows) and the second
    // (columns): one row when there is no dimension, one column when there
    // is no second. A cell is null when no query row falls in it.
    struct CrossTab {
        int rows = 1;
        int columns = 1;
        std::vector<QVariant> cells; // row by row
        std::vector<QVariant> rowTotals;
        std::vector<QVariant> columnTotals;
        QVariant total;
        const QVariant& cell(int row, int column) const {
            return cells[size_t(row * columns + column)];
        }
    };
    CrossTab crossTab(int summary) const;

    // A dimension's or a summary's value as the grid shows it.
    QString dimensionText(int dimension, int valueIndex) const;
    QString summaryText(int summary, const QVariant& value) const;

private:
    struct Row {
        QList<int> coordinates; // per dimension, the index of its value
        QVariantList summaries;
    };

    db::Query* query_ = nullptr;
    std::vector<Dimension> dimensions_;
    std::vector<Summary> summaries_;
    std::vector<QVariantList> values_;
    std::vector<db::FieldType> dimensionTypes_;
    std::vector<Row> rows_;
    // The summaries that do not combine (Combine::None), computed again by
    // build() over the rows behind the cells and totals that cover several
    // query rows: by the value index of the first and of the second
    // dimension the slot keeps (-1: it covers all of that dimension), the
    // values in summary order.
    void recalcula();
    using Fatia = std::pair<int, int>;
    std::map<Fatia, QVariantList> recalculados_;
    std::vector<int> posicaoRecalculada_; // per summary, its place in those values; -1 none
};

} // namespace kovrel::cube
