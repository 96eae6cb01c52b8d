/*
 * Groups a page's texts into rows for the row-oriented exports. textRows sorts non-blank texts
 * into buckets by band, with -1 for texts without a valid band, and splits each bucket into rows
 * with appendRows. It then orders each row's cells by left edge and orders the rows by their
 * band's top. A TextRow holds pointers into the page's items, so the rows stay valid only while
 * that page lives unchanged.
 */
#include "report/render/textrows.h"

#include <algorithm>
#include <map>

namespace kovrel::report {

namespace {

// Splits one band's texts into lines: a text joins the current line when
// its vertical centre lies within the line's first text.
void appendRows(int band, std::vector<const TextItem*> items, std::vector<TextRow>& rows) {
    // Sorting by top makes each row begin with its topmost text.
    std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) {
        return a->rect.top() < b->rect.top();
    });
    TextRow* current = nullptr;
    double lineTop = 0.0;
    double lineBottom = 0.0;
    for (const TextItem* item : items) {
        const double centre = item->rect.center().y();
        // The row's span comes from its first text and is never widened. A text from 0 to 20
        // starts a row spanning 0 to 20, and one from 15 to 25 (centre 20) joins it. One from 18
        // to 40 (centre 29) starts a new row even though it overlaps.
        if (!current || centre < lineTop || centre > lineBottom) {
            rows.push_back(TextRow{band, item->rect.top(), item->rect.bottom(), {}});
            // current is set again after every push_back, so growth of rows never leaves it
            // pointing at a moved element.
            current = &rows.back();
            lineTop = item->rect.top();
            lineBottom = item->rect.bottom();
        }
        current->cells.push_back(item);
        // bottom grows to the lowest member's bottom, while the join test keeps using the first
        // text's span.
        current->bottom = std::max(current->bottom, item->rect.bottom());
    }
}

} // namespace

std::vector<TextRow> textRows(const Page& page) {
    std::map<int, std::vector<const TextItem*>> byBand;
    for (const Primitive& primitive : page.items) {
        const auto* text = std::get_if<TextItem>(&primitive);
        if (!text || text->text.trimmed().isEmpty())
            continue;
        // A band index out of range counts as no band, so the sort below reads page.bands only
        // within its size.
        const bool placed = text->band >= 0 && text->band < static_cast<int>(page.bands.size());
        byBand[placed ? text->band : -1].push_back(text);
    }
    std::vector<TextRow> rows;
    // std::map visits bands in ascending index, with -1 first.
    for (auto& [band, items] : byBand)
        appendRows(band, items, rows);
    for (TextRow& row : rows) {
        std::stable_sort(
            row.cells.begin(), row.cells.end(),
            [](const TextItem* a, const TextItem* b) { return a->rect.left() < b->rect.left(); });
    }
    // Bands are placed top to bottom; where two start level (columns), the
    // one placed first stays first.
    std::stable_sort(rows.begin(), rows.end(), [&page](const TextRow& a, const TextRow& b) {
        // Rows without a band compare their own top against the band tops of other rows.
        const double aTop =
            a.band >= 0 ? page.bands[static_cast<size_t>(a.band)].rect.top() : a.top;
        const double bTop =
            b.band >= 0 ? page.bands[static_cast<size_t>(b.band)].rect.top() : b.top;
        if (aTop != bTop)
            return aTop < bTop;
        if (a.band != b.band)
            return a.band < b.band;
        return a.top < b.top;
    });
    return rows;
}

QString singleLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace kovrel::report
