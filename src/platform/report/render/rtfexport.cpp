/*
 * Builds an RTF file from the texts of a document. documentRtf first scans every row from textRows
 * to find the extent of the texts, which becomes the margins. It then turns each row into a
 * paragraph through row and cell. cell registers fonts and colours in a shared Tables as it goes,
 * so the font and colour tables are written at the head only after the body is built. All
 * positions are converted from report pixels to twips.
 */
#include "report/render/rtfexport.h"

#include "report/render/outputfile.h"
#include "report/render/textrows.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace kovrel::report {

namespace {

// 1440 twips per inch over 96 pixels per inch gives 15 twips per pixel, so a 10-pixel offset is
// 150 twips.
constexpr double kTwipsPerPixel = 1440.0 / kPixelsPerInch;

long twips(double pixels) {
    return std::lround(pixels * kTwipsPerPixel);
}

// RTF text: 7-bit characters as they are (control characters escaped), the
// rest as \uN with '?' for readers without Unicode.
QByteArray escaped(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == '\n') {
            out += "\\line ";
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code == '\r') {
            // part of a line break
        } else if (code < 0x20) {
            // Other control characters become a blank.
            out += ' ';
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            out += "\\u" + QByteArray::number(static_cast<short>(code)) + '?';
        }
    }
    return out;
}

struct Tables {
    QStringList fonts;
    QList<QRgb> colors;
    int font(const QString& family) {
        // Families match exactly; the index returned is the \f number written in the font table.
        const qsizetype at = fonts.indexOf(family);
        if (at >= 0)
            return static_cast<int>(at);
        fonts << family;
        return static_cast<int>(fonts.size() - 1);
    }
    // Colour 0 of the table is the automatic colour.
    int color(const QColor& color) {
        // Alpha is dropped, so colours that differ only in transparency share one entry. Indices
        // start at 1 because the header writes an empty first entry: the first colour added gets
        // \cf1.
        const QRgb rgb = color.rgb() & 0xffffffu;
        const qsizetype at = colors.indexOf(rgb);
        if (at >= 0)
            return static_cast<int>(at) + 1;
        colors << rgb;
        return static_cast<int>(colors.size());
    }
};

QByteArray cell(const TextItem& item, Tables& tables) {
    QByteArray out = "{\\f" + QByteArray::number(tables.font(item.font.family)) + "\\fs" +
                     QByteArray::number(std::lround(item.font.pointSize * 2));
    if (item.font.bold)
        out += "\\b";
    if (item.font.italic)
        out += "\\i";
    if (item.font.underline)
        out += "\\ul";
    if (item.font.strikeOut)
        out += "\\strike";
    out += "\\cf" + QByteArray::number(tables.color(item.font.color)) + ' ';
    out += escaped(item.text.trimmed());
    out += '}';
    return out;
}

QByteArray row(const TextRow& row, double left, double previousBottom, Tables& tables) {
    struct Stop {
        long position;
        const char* kind;
    };
    std::vector<Stop> stops;
    QByteArray body;
    for (const TextItem* item : row.cells) {
        long position = 0;
        const char* kind = "";
        // A right-aligned text gets a right tab at its box's right edge and a centred text a
        // centre tab at its middle; any other text gets a left tab at its left edge. All positions
        // are measured from the left margin.
        if (item->alignment & Qt::AlignRight) {
            position = twips(item->rect.right() - left);
            kind = "\\tqr";
        } else if (item->alignment & Qt::AlignHCenter) {
            position = twips(item->rect.center().x() - left);
            kind = "\\tqc";
        } else {
            position = twips(item->rect.left() - left);
        }
        // A left-aligned text at or before the margin needs no tab and starts the line directly. A
        // right or centre stop whose position falls at or before the margin is kept at 1 twip so
        // that it still exists.
        if (position > 0 || *kind) {
            stops.push_back({std::max(position, 1L), kind});
            body += "\\tab";
        }
        body += cell(*item, tables);
    }
    // Each \tab in the body moves to the next stop to the right, so the stops are listed in
    // position order rather than cell order; equal positions keep cell order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.position < b.position; });
    // A negative \sl gives exact line spacing equal to the row's height, and \sb adds the gap
    // below the previous row's bottom, at least zero. Example: a row from 120 to 136 after one
    // ending at 110 gives \sl-240 and \sb150.
    QByteArray out = "\\pard\\plain\\sl-" + QByteArray::number(twips(row.bottom - row.top)) +
                     "\\slmult0\\sb" +
                     QByteArray::number(std::max(0L, twips(row.top - previousBottom)));
    for (const Stop& stop : stops)
        out += QByteArray(stop.kind) + "\\tx" + QByteArray::number(stop.position);
    out += ' ' + body + "\\par\n";
    return out;
}

} // namespace

QByteArray documentRtf(const Document& document) {
    // The texts' extent sets the margins, so that positions are measured
    // from the left margin.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool first = true;
    for (const Page& page : document.pages) {
        for (const TextRow& r : textRows(page)) {
            for (const TextItem* item : r.cells) {
                // first lets the first text seed all four bounds.
                left = first ? item->rect.left() : std::min(left, item->rect.left());
                right = first ? item->rect.right() : std::max(right, item->rect.right());
                top = first ? item->rect.top() : std::min(top, item->rect.top());
                bottom = first ? item->rect.bottom() : std::max(bottom, item->rect.bottom());
                first = false;
            }
        }
    }
    // Texts above or left of the page origin would give negative margins, so those margins are
    // clamped to zero.
    left = std::max(0.0, left);
    top = std::max(0.0, top);
    // With no pages the paper is A4, 210 by 297 mm.
    const QSizeF paper = document.pages.empty() ? QSizeF(mmToPixels(210), mmToPixels(297))
                                                : document.pages.front().size;

    Tables tables;
    QByteArray body;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            body += "\\page\n";
        // Each page measures from the top margin, so its first row's \sb is that row's distance
        // below the margin.
        double previousBottom = top;
        for (const TextRow& r : textRows(document.pages[i])) {
            body += row(r, left, previousBottom, tables);
            previousBottom = r.bottom;
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    // A document with no texts still needs one font for \deff0 to refer to.
    if (tables.fonts.isEmpty())
        tables.fonts << QStringLiteral("Arial");
    for (int i = 0; i < tables.fonts.size(); ++i)
        out +=
            "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escaped(tables.fonts[i]) + ";}";
    // The empty entry before the first ';' is the automatic colour 0.
    out += "}\n{\\colortbl;";
    for (const QRgb rgb : tables.colors) {
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
               QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    }
    out += "}\n";
    if (!document.title.isEmpty())
        out += "{\\info{\\title " + escaped(document.title) + "}}\n";
    // The right and bottom margins are the paper's size minus the texts' far edges, floored at
    // zero when texts run past the paper.
    out += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh" +
           QByteArray::number(twips(paper.height())) + "\\margl" + QByteArray::number(twips(left)) +
           "\\margr" + QByteArray::number(std::max(0L, twips(paper.width() - right))) + "\\margt" +
           QByteArray::number(twips(top)) + "\\margb" +
           QByteArray::number(std::max(0L, twips(paper.height() - bottom)));
    // Paper wider than it is tall is marked landscape.
    if (paper.width() > paper.height())
        out += "\\landscape";
    out += "\n" + body + "}\n";
    return out;
}

void writeRtf(const Document& document, const QString& path) {
    const QByteArray bytes = documentRtf(document);
    writeOutputFile(path, [&](QIODevice& device) { device.write(bytes); });
}

} // namespace kovrel::report
