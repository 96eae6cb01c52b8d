#pragma once

#include "files/filekind.h"
#include "report/document/displaylist.h"

#include <QStringList>
#include <optional>

namespace kovrel::report {

// Every output the preview's save command offers.
enum class ExportFormat { PageFile, Pdf, Html, Rtf, Gif, Jpeg, Bmp, Emf, Wmf, Excel, Text, Csv };

// All formats, in the order the save dialog lists them.
const std::vector<ExportFormat>& exportFormats();

// The file dialog's filter ("Arquivo PDF (*.pdf)") and the extension
// without a dot.
QString exportFilter(ExportFormat format);
QString exportExtension(ExportFormat format);
std::optional<ExportFormat> exportFormatForFilter(const QString& filter);

// The format a file name's extension names, if any.
std::optional<ExportFormat> exportFormatForFile(const QString& path);

// What a file of the format holds.
files::FileKind exportFileKind(ExportFormat format);

// The files an export writes: one per page for the per-page formats.
QStringList exportFileNames(const Document& document, ExportFormat format, const QString& path);

// True for the formats written one file per page (named by
// pageImageFileName).
bool isPerPageFormat(ExportFormat format);

// Writes the document in the format. Raises EFCreateError on failure and,
// writing nothing, for a document without pages.
void exportDocument(const Document& document, ExportFormat format, const QString& path);

} // namespace kovrel::report
