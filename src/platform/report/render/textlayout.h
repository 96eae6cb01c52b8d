#pragma once

#include "report/document/displaylist.h"

#include <vector>

namespace kovrel::report {

// One line of a text item laid out at 96 dpi as the painter draws it
// (wrapping, alignment): where its baseline starts and the pen position
// after each character, in report pixels. Record-based outputs place each
// character where the page shows it.
struct TextLine {
    QString text;
    QPointF baseline;
    std::vector<double> ends; // pen x after each UTF-16 unit, from baseline.x()
};

std::vector<TextLine> layoutText(const TextItem& item);

} // namespace kovrel::report
