#pragma once

#include "report/document/displaylist.h"

namespace kovrel::report {

// The document as one HTML page: each report page a box of its size, the
// primitives placed absolutely in painting order (texts with their font,
// colour, alignment and clip; lines; frames and filled areas; images
// embedded as PNG). UTF-8.
QByteArray documentHtml(const Document& document);
void writeHtml(const Document& document, const QString& path);

} // namespace kovrel::report
