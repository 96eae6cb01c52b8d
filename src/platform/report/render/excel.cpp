/*
 * Writes a document as an xlsx sheet. ColumnGrid first groups every text by its anchor (left edge,
 * right edge or centre) into columns shared by all pages. writeExcel then walks the same textRows
 * again, puts each text in its grid column on one sheet row per text row, and sets column widths
 * from the grid. The grid and the writer must see the same document, since columnOf looks up
 * anchors that the constructor collected.
 */
#include "report/render/excel.h"

#include "files/ioerror.h"

#include "report/render/outputfile.h"
#include "report/render/textrows.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <xlsxwriter.h>

namespace kovrel::report {

namespace {

// Anchors of one kind at most this far apart merge into one column.
constexpr double kTolerance = 2.0; // report pixels
// The kinds double as indices into the constructor's per-kind anchor lists.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kCentre = 2;

// Right alignment wins when both right and centre flags are set; any other alignment counts as
// left.
int anchorKind(const TextItem& item) {
    if (item.alignment & Qt::AlignRight)
        return kRight;
    if (item.alignment & Qt::AlignHCenter)
        return kCentre;
    return kLeft;
}

double anchorOf(const TextItem& item, int kind) {
    switch (kind) {
    case kRight:
        return item.rect.right();
    case kCentre:
        return item.rect.center().x();
    default:
        return item.rect.left();
    }
}

// Drops the characters [ ] : * ? / \, trims, and keeps at most 31 characters. If the result starts
// or ends with an apostrophe, every apostrophe is removed.
QString sheetName(const QString& title) {
    QString name;
    for (const QChar c : title) {
        if (!QStringLiteral("[]:*?/\\").contains(c))
            name += c;
    }
    name = name.trimmed().left(31);
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        name.remove(QLatin1Char('\''));
    return name;
}

// The font properties that tell one cell format from another; colour is masked to RGB before it
// gets here.
struct FormatKey {
    bool bold, italic, underline, strikeOut;
    QRgb color;
    bool operator==(const FormatKey&) const = default;
};

// Mixes the colour's hash with the four flags packed into the low bits.
size_t qHash(const FormatKey& key, size_t seed = 0) {
    return ::qHash(key.color, seed) ^
           (key.bold | key.italic << 1 | key.underline << 2 | key.strikeOut << 3);
}

} // namespace

// Anchors are collected per kind, sorted, and merged in ascending order. Each anchor is compared
// with the most recent column of its kind, whose anchor stays at the first value that opened it.
// Right anchors 100, 101.5 and 103 give one column at 100 holding 100 and 101.5, then a new one at
// 103, because 103 − 100 = 3 exceeds 2.
ColumnGrid::ColumnGrid(const Document& document) {
    std::vector<std::pair<double, double>> anchors[3]; // anchor, left
    for (const Page& page : document.pages) {
        for (const TextRow& row : textRows(page)) {
            for (const TextItem* cell : row.cells) {
                const int kind = anchorKind(*cell);
                anchors[kind].emplace_back(anchorOf(*cell, kind), cell->rect.left());
            }
        }
    }
    for (int kind = 0; kind < 3; ++kind) {
        auto& list = anchors[kind];
        std::sort(list.begin(), list.end());
        for (const auto& [anchor, left] : list) {
            // Columns of one kind are appended in ascending anchor order, so the last match has
            // the largest anchor.
            Column* last = nullptr;
            for (auto& column : columns_) {
                if (column.kind == kind)
                    last = &column;
            }
            if (last && anchor - last->anchor <= kTolerance)
                last->left = std::min(last->left, left);
            else
                columns_.push_back(Column{kind, anchor, left});
        }
    }
    // Stable, so columns with equal left edges keep their kind order.
    std::stable_sort(columns_.begin(), columns_.end(),
                     [](const Column& a, const Column& b) { return a.left < b.left; });
}

// Returns the column of the same kind whose anchor is the greatest not above the item's anchor
// (0.001 slack) and within the tolerance, or −1 when none fits.
int ColumnGrid::columnOf(const TextItem& item) const {
    const int kind = anchorKind(item);
    const double anchor = anchorOf(item, kind);
    int best = -1;
    for (int i = 0; i < columnCount(); ++i) {
        const Column& column = columns_[static_cast<size_t>(i)];
        if (column.kind == kind && anchor >= column.anchor - 0.001 &&
            anchor - column.anchor <= kTolerance &&
            (best < 0 || column.anchor > columns_[static_cast<size_t>(best)].anchor))
            best = i;
    }
    return best;
}

// Columns are sorted by left edge, so this is never negative, though it may be 0. The last column
// gets a fixed 100 pixels.
double ColumnGrid::width(int column) const {
    const auto& current = columns_[static_cast<size_t>(column)];
    if (column + 1 < columnCount())
        return columns_[static_cast<size_t>(column) + 1].left - current.left;
    return 100.0;
}

void writeExcel(const Document& document, const QString& path) {
    const ColumnGrid grid(document);
    // The library opens the file itself from this name.
    writeOutputFileByName(path, [&](const QString& fileName) {
        lxw_workbook* workbook = workbook_new(QFile::encodeName(fileName).constData());
        if (!workbook)
            throwCannotCreate(path, QStringLiteral("a planilha não pôde ser iniciada"));
        const QByteArray name = sheetName(document.title).toUtf8();
        lxw_worksheet* sheet =
            workbook_add_worksheet(workbook, name.isEmpty() ? nullptr : name.constData());
        if (!sheet)
            sheet = workbook_add_worksheet(workbook, nullptr);

        // Fonts with equal keys share one format object in the workbook.
        QHash<FormatKey, lxw_format*> formats;
        const auto formatOf = [&](const FontSpec& font) {
            const FormatKey key{font.bold, font.italic, font.underline, font.strikeOut,
                                font.color.rgb() & 0xffffffu};
            auto found = formats.constFind(key);
            if (found != formats.constEnd())
                return found.value();
            lxw_format* format = workbook_add_format(workbook);
            if (key.bold)
                format_set_bold(format);
            if (key.italic)
                format_set_italic(format);
            if (key.underline)
                format_set_underline(format, LXW_UNDERLINE_SINGLE);
            if (key.strikeOut)
                format_set_font_strikeout(format);
            // Colour 0, black, keeps the default font colour.
            if (key.color != 0)
                format_set_font_color(format, static_cast<lxw_color_t>(key.color));
            formats.insert(key, format);
            return format;
        };

        lxw_row_t rowIndex = 0;
        for (const Page& page : document.pages) {
            for (const TextRow& row : textRows(page)) {
                // Last column written in this row. If two texts both map to column 3, the second
                // goes to 4, and a −1 from columnOf becomes the next free column.
                int used = -1;
                for (const TextItem* cell : row.cells) {
                    // Two texts in one column of a row: the later moves right.
                    const int column = std::max(grid.columnOf(*cell), used + 1);
                    used = column;
                    // 32767 characters is Excel's limit for one cell.
                    const QByteArray text = cell->text.trimmed().left(32767).toUtf8();
                    worksheet_write_string(sheet, rowIndex, static_cast<lxw_col_t>(column),
                                           text.constData(), formatOf(cell->font));
                }
                ++rowIndex;
            }
        }
        for (int column = 0; column < grid.columnCount(); ++column) {
            // Excel measures columns in characters of its default font.
            const double characters = std::clamp(grid.width(column) / 7.0, 2.0, 80.0);
            worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), characters, nullptr);
        }
        // Cleared so that any errno after the close comes from the close alone.
        errno = 0;
        const lxw_error error = workbook_close(workbook);
        // The library's own text blames permissions for any failure; the
        // system's reason, when there is one, is the truer one.
        const int reason = errno;
        if (error != LXW_NO_ERROR && reason != 0)
            files::throwWriteError(path, reason);
        if (error != LXW_NO_ERROR)
            throwCannotCreate(path, QString::fromUtf8(lxw_strerror(error)));
    });
}

} // namespace kovrel::report
