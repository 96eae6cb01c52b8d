#pragma once

#include "report/document/displaylist.h"

#include <QPageLayout>

class QPagedPaintDevice;

namespace kovrel::report {

// A page's paper: its size (a standard size when it is one), landscape
// when wider than high, no margins.
QPageLayout pageLayout(const Page& page);

// Paints the pages [first, last] (0-based) on a paged device of `dpi`, one
// device page each, from the paper's corner. The device's first page must
// already have the first page's layout. False when the device fails.
bool paintPages(QPagedPaintDevice& device, double dpi, const Document& document, int first,
                int last);

} // namespace kovrel::report
