/*
 * Turns each text row of each page, from textRows, into one CSV record. documentCsv builds the
 * text, and writeCsv encodes it in Windows-1252 and writes it through writeOutputFile.
 */
#include "report/render/csv.h"

#include "report/render/outputfile.h"
#include "report/render/textrows.h"
#include "text/cp1252.h"

#include <QIODevice>

namespace kovrel::report {

namespace {

// Quotes only when needed: `a"b` becomes `"a""b"`, and `a,b` with a comma separator becomes
// `"a,b"`.
QString field(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString documentCsv(const Document& document, QChar separator) {
    QString out;
    for (const Page& page : document.pages) {
        for (const TextRow& row : textRows(page)) {
            QStringList fields;
            for (const TextItem* cell : row.cells)
                fields << field(cell->text.trimmed(), separator);
            out += fields.join(separator) + QStringLiteral("\r\n");
        }
    }
    return out;
}

void writeCsv(const Document& document, const QString& path, QChar separator) {
    const QByteArray bytes = text::toCp1252(documentCsv(document, separator));
    writeOutputFile(path, [&](QIODevice& device) { device.write(bytes); });
}

} // namespace kovrel::report
