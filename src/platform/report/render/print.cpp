/*
 * Sends documents to a QPrinter. printDocument limits the printer's page range to the document. It
 * then either writes that range as a PDF through writePdf, when the printer targets a PDF file, or
 * paints it directly with paintPages. paintOnPrinter gives a caller's own painting the same split,
 * handing it a QPdfWriter inside writeOutputFile when the target is a PDF file.
 */
#include "report/render/print.h"

#include "report/render/errors.h"
#include "report/render/outputfile.h"
#include "report/render/paged.h"
#include "report/render/pdf.h"

#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace kovrel::report {

void printDocument(const Document& document, QPrinter& printer) {
    int first = 0;
    int last = document.pageCount() - 1;
    // fromPage and toPage are 1-based: a range of 3 to 5 gives first 2 and last 4. A toPage past
    // the document is cut to its last page, and a toPage of 0 runs to the end.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    // A range wholly beyond the document, or an empty document (last is -1), prints nothing.
    if (first > last)
        return;
    // The dialog's print to a file: written as every saved file is (a file
    // the program uses is refused; a failure keeps the file there).
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        Document range;
        range.title = document.title;
        // Only the pages in range are copied into a new document for the PDF.
        range.pages.assign(document.pages.begin() + first, document.pages.begin() + last + 1);
        writePdf(range, printer.outputFileName());
        return;
    }
    // Full-page mode puts the drawing origin at the paper's corner rather than inside the
    // printer's margins.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document.pages[static_cast<size_t>(first)]));
    if (!paintPages(printer, printer.resolution(), document, first, last) ||
        printer.printerState() == QPrinter::Error)
        throw EPrinter(QStringLiteral("A impressão em \"%1\" falhou").arg(printer.printerName()));
}

void paintOnPrinter(QPrinter& printer, const std::function<void(QPagedPaintDevice&)>& paint) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        paint(printer);
        return;
    }
    writeOutputFile(printer.outputFileName(), [&](QIODevice& device) {
        QPdfWriter writer(&device);
        // The writer takes the printer's resolution and layout, so the caller paints with the same
        // coordinates it would use on the printer.
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        paint(writer);
    });
}

} // namespace kovrel::report
