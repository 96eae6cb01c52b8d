#pragma once

#include <QString>

// The poppler command-line tools, to read back the PDFs we write.
namespace poppler {

// The text of a PDF, laid out as on the page (pdftotext -layout).
QString text(const QString& pdfPath);
// pdfinfo's report ("Pages: 2", "Page size: 595.28 x 841.89 pts (A4)" ...).
QString info(const QString& pdfPath, int firstPage = 1, int lastPage = 1);

} // namespace poppler
