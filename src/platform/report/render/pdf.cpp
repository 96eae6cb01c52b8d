/*
 * Writes the document as PDF, either to a given device or to a path through writeOutputFile.
 * QPdfWriter takes the title and creator, and paintPages draws the pages.
 */
#include "report/render/pdf.h"

#include "report/render/errors.h"
#include "report/render/outputfile.h"
#include "report/render/paged.h"

#include <QPdfWriter>

namespace kovrel::report {

void writePdf(const Document& document, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Kovrel"));
    // The first page's layout is set before painting; an empty document keeps the writer's default
    // layout and asks paintPages for pages 0 to -1.
    if (document.pageCount() > 0)
        writer.setPageLayout(pageLayout(document.pages.front()));
    // A false return from paintPages is reported with the device's error text.
    if (!paintPages(writer, writer.resolution(), document, 0, document.pageCount() - 1))
        throw EFCreateError(QStringLiteral("PDF: %1").arg(device.errorString()));
}

void writePdf(const Document& document, const QString& path) {
    writeOutputFile(path, [&](QIODevice& device) { writePdf(document, device); });
}

} // namespace kovrel::report
