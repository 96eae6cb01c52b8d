#include "report/render/print.h"

#include "report/render/errors.h"
#include "report/render/paged.h"

#include <QPrinter>
#include <algorithm>

namespace kovrel::report {

void printDocument(const Document& document, QPrinter& printer) {
    int first = 0;
    int last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    if (first > last)
        return;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document.pages[static_cast<size_t>(first)]));
    if (!paintPages(printer, printer.resolution(), document, first, last) ||
        printer.printerState() == QPrinter::Error)
        throw EPrinter(QStringLiteral("A impressão em \"%1\" falhou").arg(printer.printerName()));
}

} // namespace kovrel::report
