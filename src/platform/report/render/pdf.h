#pragma once

#include "report/document/displaylist.h"

class QIODevice;

namespace kovrel::report {

// The document as PDF, one PDF page per page at the page's own size; the
// texts stay text (fonts embedded). Raises EFCreateError on failure.
void writePdf(const Document& document, QIODevice& device);
void writePdf(const Document& document, const QString& path);

} // namespace kovrel::report
