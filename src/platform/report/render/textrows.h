#pragma once

#include "report/document/displaylist.h"

#include <vector>

namespace kovrel::report {

// One line of text of a page, as the row-oriented exports (text, CSV,
// Excel, RTF) write it: the texts of one band occurrence that share a
// line, from left to right. Texts placed outside any band form rows of
// their own.
struct TextRow {
    int band = -1;
    double top = 0.0;
    double bottom = 0.0;
    std::vector<const TextItem*> cells;
};

// The page's rows from top to bottom. Texts that are empty or blank are
// left out.
std::vector<TextRow> textRows(const Page& page);

// A text as one line: line breaks become blanks.
QString singleLine(const QString& text);

} // namespace kovrel::report
