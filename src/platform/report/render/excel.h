#pragma once

#include "report/document/displaylist.h"

namespace kovrel::report {

// Where each text of the document goes in a grid of columns shared by all
// rows: texts anchored alike (left edge, right edge or centre, as their
// alignment) at the same place fall in the same column, and the columns
// run from left to right.
class ColumnGrid {
public:
    explicit ColumnGrid(const Document& document);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int columnOf(const TextItem& item) const;
    // The column's width in report pixels: up to the next column's start.
    double width(int column) const;

private:
    struct Column {
        int kind;
        double anchor;
        double left;
    };
    std::vector<Column> columns_;
};

// The document as an Excel workbook (libxlsxwriter): one sheet named after
// the title, one row per row of texts (see textRows), each text in its
// grid column with its font's bold, italic, underline, strike-out and
// colour. Texts stay texts. Raises EFCreateError on failure.
void writeExcel(const Document& document, const QString& path);

} // namespace kovrel::report
