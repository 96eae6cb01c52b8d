#pragma once

#include "report/document/displaylist.h"

namespace kovrel::report {

// The document as RTF: each row of texts (see textRows) a paragraph of
// its exact height and distance from the previous one, each text at a
// tab stop where it stands (left, right or centre, as its alignment) with
// its font, size, styles and colour; one page break between pages; the
// paper of the first page. Lines, frames and images are not carried.
QByteArray documentRtf(const Document& document);
void writeRtf(const Document& document, const QString& path);

} // namespace kovrel::report
