#pragma once

#include "report/document/displaylist.h"

class QIODevice;

namespace kovrel::report {

// The saved page file: the generated pages exactly as the preview shows
// them, to be loaded again without the report. Binary: a signature, a
// format version, then the document through QDataStream.
inline constexpr char kPageFileExtension[] = "kvp";

void savePageFile(const Document& document, QIODevice& device);
void savePageFile(const Document& document, const QString& path);

// Raises EFOpenError for a file that cannot be opened, EReadError for one
// that is not a page file, of a newer version, or cut short.
Document loadPageFile(QIODevice& device);
Document loadPageFile(const QString& path);

} // namespace kovrel::report
