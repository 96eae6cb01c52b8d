#pragma once

#include "report/document/displaylist.h"

namespace kovrel::report {

// Report pixels per character column of the plain-text export.
constexpr double kTextColumnWidth = 7.0;

// The document as plain text: each row on its own line, each text at the
// column its position gives (left, right or centre anchored, at least one
// blank after the previous text), a blank line between pages. Lines end
// in "\r\n".
QString documentText(const Document& document);

// Written in Windows-1252, as the ERP's other text files.
void writeText(const Document& document, const QString& path);

} // namespace kovrel::report
