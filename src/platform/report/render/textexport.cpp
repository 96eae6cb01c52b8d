/*
 * Renders a document as plain text. documentText walks each page's rows from textRows, and rowText
 * places each row's texts on a character grid of kTextColumnWidth report pixels per column.
 * writeText encodes the result in Windows-1252 and writes it through writeOutputFile.
 */
#include "report/render/textexport.h"

#include "report/render/outputfile.h"
#include "report/render/textrows.h"
#include "text/cp1252.h"

#include <QIODevice>
#include <cmath>

namespace kovrel::report {

namespace {

int column(double x) {
    // x = 45 gives lround(6.43), which is column 6; positions left of the page clamp to column 0.
    return std::max(0, static_cast<int>(std::lround(x / kTextColumnWidth)));
}

QString rowText(const TextRow& row) {
    QString line;
    for (const TextItem* cell : row.cells) {
        const QString text = singleLine(cell->text).trimmed();
        const int length = static_cast<int>(text.size());
        int start = column(cell->rect.left());
        if (cell->alignment & Qt::AlignRight)
            start = column(cell->rect.right()) - length;
        else if (cell->alignment & Qt::AlignHCenter)
            start = column(cell->rect.center().x()) - length / 2;
        const int earliest = line.isEmpty() ? 0 : static_cast<int>(line.size()) + 1;
        // Overlapping texts are pushed right so that at least one blank follows the previous text;
        // only the first text may start at column 0.
        start = std::max(start, earliest);
        line += QString(start - line.size(), QLatin1Char(' '));
        line += text;
    }
    return line;
}

} // namespace

QString documentText(const Document& document) {
    QString out;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            out += QStringLiteral("\r\n");
        for (const TextRow& row : textRows(document.pages[static_cast<size_t>(i)]))
            out += rowText(row) + QStringLiteral("\r\n");
    }
    return out;
}

void writeText(const Document& document, const QString& path) {
    const QByteArray bytes = text::toCp1252(documentText(document));
    writeOutputFile(path, [&](QIODevice& device) { device.write(bytes); });
}

} // namespace kovrel::report
