/*
 * Keeps the list of export formats in one table and maps each format to its dialog filter,
 * extension, file kind and writer. The table's order is the order that exportFormats returns and
 * save dialogs offer. exportFormatForFilter and exportFormatForFile go back from a filter text or
 * a file name to a format, and exportDocument refuses documents without pages before handing the
 * work to the writer for the format.
 */
#include "report/render/exportformat.h"

#include "report/render/csv.h"
#include "report/render/errors.h"
#include "report/render/excel.h"
#include "report/render/html.h"
#include "report/render/metafile.h"
#include "report/render/pagefile.h"
#include "report/render/pageimages.h"
#include "report/render/pdf.h"
#include "report/render/rtfexport.h"
#include "report/render/textexport.h"

#include <QDir>
#include <QFileInfo>

namespace kovrel::report {

namespace {

struct FormatInfo {
    ExportFormat format;
    const char* description;
    const char* extension;
};

// The first entry is also info's fallback.
const FormatInfo kFormats[] = {
    {ExportFormat::PageFile, "Relatório salvo", kPageFileExtension},
    {ExportFormat::Pdf, "Documento PDF", "pdf"},
    {ExportFormat::Html, "Página HTML", "html"},
    {ExportFormat::Rtf, "Documento RTF", "rtf"},
    {ExportFormat::Gif, "Imagem GIF", "gif"},
    {ExportFormat::Jpeg, "Imagem JPEG", "jpg"},
    {ExportFormat::Bmp, "Imagem BMP", "bmp"},
    {ExportFormat::Emf, "Metarquivo EMF", "emf"},
    {ExportFormat::Wmf, "Metarquivo WMF", "wmf"},
    {ExportFormat::Excel, "Planilha Excel", "xlsx"},
    {ExportFormat::Text, "Texto", "txt"},
    {ExportFormat::Csv, "Texto separado por vírgulas", "csv"},
};

// A value missing from the table resolves to the page-file entry.
const FormatInfo& info(ExportFormat format) {
    for (const FormatInfo& entry : kFormats) {
        if (entry.format == format)
            return entry;
    }
    return kFormats[0];
}

} // namespace

const std::vector<ExportFormat>& exportFormats() {
    // Built once, on first call, from the table's order.
    static const std::vector<ExportFormat> formats = [] {
        std::vector<ExportFormat> list;
        for (const FormatInfo& entry : kFormats)
            list.push_back(entry.format);
        return list;
    }();
    return formats;
}

// Pdf gives "Documento PDF (*.pdf)".
QString exportFilter(ExportFormat format) {
    const FormatInfo& entry = info(format);
    return QStringLiteral("%1 (*.%2)")
        .arg(QString::fromUtf8(entry.description), QString::fromLatin1(entry.extension));
}

QString exportExtension(ExportFormat format) {
    return QString::fromLatin1(info(format).extension);
}

// Only an exact match of the whole filter text, as exportFilter builds it, is recognised.
std::optional<ExportFormat> exportFormatForFilter(const QString& filter) {
    for (const FormatInfo& entry : kFormats) {
        if (exportFilter(entry.format) == filter)
            return entry.format;
    }
    return std::nullopt;
}

// Only the text after the last dot counts, case-insensitively: "a.tar.PDF" gives Pdf. "htm" and
// "jpeg" are accepted as aliases, and a name without a suffix gives nullopt.
std::optional<ExportFormat> exportFormatForFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    for (const FormatInfo& entry : kFormats) {
        if (suffix.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.format;
    }
    if (suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        return ExportFormat::Html;
    if (suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
        return ExportFormat::Jpeg;
    return std::nullopt;
}

// These formats write one file per page instead of one file for the document.
bool isPerPageFormat(ExportFormat format) {
    switch (format) {
    case ExportFormat::Gif:
    case ExportFormat::Jpeg:
    case ExportFormat::Bmp:
    case ExportFormat::Emf:
    case ExportFormat::Wmf:
        return true;
    default:
        return false;
    }
}

files::FileKind exportFileKind(ExportFormat format) {
    using files::FileKind;
    switch (format) {
    case ExportFormat::PageFile:
        return FileKind::PageFile;
    case ExportFormat::Pdf:
        return FileKind::Pdf;
    case ExportFormat::Rtf:
        return FileKind::Rtf;
    case ExportFormat::Gif:
        return FileKind::Gif;
    case ExportFormat::Jpeg:
        return FileKind::Jpeg;
    case ExportFormat::Bmp:
        return FileKind::Bmp;
    case ExportFormat::Emf:
        return FileKind::Emf;
    case ExportFormat::Wmf:
        return FileKind::Wmf;
    case ExportFormat::Excel:
        // An xlsx workbook is a zip container.
        return FileKind::Zip;
    case ExportFormat::Html:
    case ExportFormat::Text:
    case ExportFormat::Csv:
        break;
    }
    // Html, Text and Csv, and any value the switch does not list, count as text.
    return FileKind::Text;
}

// Per-page formats name one file per page, numbered from 1 through pageImageFileName; a document
// without pages yields an empty list for them.
QStringList exportFileNames(const Document& document, ExportFormat format, const QString& path) {
    if (!isPerPageFormat(format))
        return {path};
    QStringList names;
    for (int i = 0; i < document.pageCount(); ++i)
        names << pageImageFileName(path, i + 1);
    return names;
}

void exportDocument(const Document& document, ExportFormat format, const QString& path) {
    // Every format would write something misleading (a blank page, an
    // empty file) or nothing at all while reporting success.
    if (document.pages.empty())
        throw EFCreateError(
            QStringLiteral("O relatório não tem páginas: nenhum arquivo foi gravado em \"%1\".")
                .arg(QDir::toNativeSeparators(path)));
    // Each writer raises its own errors; nothing is caught here.
    switch (format) {
    case ExportFormat::PageFile:
        savePageFile(document, path);
        break;
    case ExportFormat::Pdf:
        writePdf(document, path);
        break;
    case ExportFormat::Html:
        writeHtml(document, path);
        break;
    case ExportFormat::Rtf:
        writeRtf(document, path);
        break;
    case ExportFormat::Gif:
        exportPageImages(document, path, ImageFileFormat::Gif);
        break;
    case ExportFormat::Jpeg:
        exportPageImages(document, path, ImageFileFormat::Jpeg);
        break;
    case ExportFormat::Bmp:
        exportPageImages(document, path, ImageFileFormat::Bmp);
        break;
    case ExportFormat::Emf:
        exportMetafiles(document, path, MetafileFormat::Emf);
        break;
    case ExportFormat::Wmf:
        exportMetafiles(document, path, MetafileFormat::Wmf);
        break;
    case ExportFormat::Excel:
        writeExcel(document, path);
        break;
    case ExportFormat::Text:
        writeText(document, path);
        break;
    case ExportFormat::Csv:
        writeCsv(document, path);
        break;
    }
}

} // namespace kovrel::report
