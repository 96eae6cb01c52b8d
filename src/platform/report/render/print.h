#pragma once

#include "report/document/displaylist.h"

class QPrinter;

namespace kovrel::report {

// Prints the document on a printer set up by the caller (usually through
// the printer dialog): the page range the printer asks for, each page on
// paper of its own size, drawn from the paper's corner. Raises
// EPrinter when the printer fails.
void printDocument(const Document& document, QPrinter& printer);

} // namespace kovrel::report
