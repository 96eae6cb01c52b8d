#pragma once

#include "report/document/displaylist.h"

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace kovrel::report {

// Prints the document on a printer set up by the caller (usually through
// the printer dialog): the page range the printer asks for, each page on
// paper of its own size, drawn from the paper's corner. Raises
// EPrinter when the printer fails.
void printDocument(const Document& document, QPrinter& printer);

// Paints on a printer set up by the caller. A printer that prints to a
// PDF file (the dialog's print to a file) gets the file through the
// checked write instead: never over a file the program uses, never cut by
// a full disk. Raises EFCreateError then.
void paintOnPrinter(QPrinter& printer, const std::function<void(QPagedPaintDevice&)>& paint);

} // namespace kovrel::report
