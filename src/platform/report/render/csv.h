#pragma once

#include "report/document/displaylist.h"

namespace kovrel::report {

// The document as comma-separated values: one record per row of texts
// (see textRows), the texts from left to right. A field holding the
// separator, a quote or a line break is quoted, its quotes doubled.
// Records end in "\r\n".
QString documentCsv(const Document& document, QChar separator = QLatin1Char(','));

// Written in Windows-1252.
void writeCsv(const Document& document, const QString& path, QChar separator = QLatin1Char(','));

} // namespace kovrel::report
