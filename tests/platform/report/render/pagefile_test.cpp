/*
 * Round-trips documents through savePageFile and loadPageFile and checks that the loader refuses
 * damaged input. richDocument extends the standard fixture with a landscape page, fractional
 * geometry, non-ASCII text, a full font, a translucent dashed line and an empty page.
 * expectSameItem compares field by field, so a failure names the field that was lost. saved and
 * loaded run the same functions over in-memory buffers, which lets the tests cut, patch or append
 * bytes before loading. Every refusal must be EReadError, and a missing file must be EFOpenError.
 */
#include "documents.h"
#include "report/document/errors.h"
#include "report/render/errors.h"
#include "report/render/pagefile.h"

#include <QBuffer>
#include <QDataStream>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

// Field-by-field equality of the display list, so that a failure names
// what was lost.
void expectSameItem(const Primitive& a, const Primitive& b) {
    // The kinds must match before fields are compared; the ASSERT returns early, so std::get below
    // never meets the wrong alternative.
    ASSERT_EQ(a.index(), b.index());
    if (const auto* x = std::get_if<TextItem>(&a)) {
        const auto& y = std::get<TextItem>(b);
        EXPECT_EQ(x->rect, y.rect);
        EXPECT_EQ(x->text, y.text);
        EXPECT_EQ(x->font.family, y.font.family);
        EXPECT_EQ(x->font.pointSize, y.font.pointSize);
        EXPECT_EQ(x->font.bold, y.font.bold);
        EXPECT_EQ(x->font.italic, y.font.italic);
        EXPECT_EQ(x->font.underline, y.font.underline);
        EXPECT_EQ(x->font.strikeOut, y.font.strikeOut);
        EXPECT_EQ(x->font.color, y.font.color);
        EXPECT_EQ(x->alignment, y.alignment);
        EXPECT_EQ(x->wordWrap, y.wordWrap);
        EXPECT_EQ(x->background, y.background);
        EXPECT_EQ(x->band, y.band);
        EXPECT_EQ(x->name, y.name);
    } else if (const auto* x = std::get_if<LineItem>(&a)) {
        const auto& y = std::get<LineItem>(b);
        EXPECT_EQ(x->from, y.from);
        EXPECT_EQ(x->to, y.to);
        EXPECT_EQ(x->color, y.color);
        EXPECT_EQ(x->width, y.width);
        EXPECT_EQ(x->style, y.style);
    } else if (const auto* x = std::get_if<RectItem>(&a)) {
        const auto& y = std::get<RectItem>(b);
        EXPECT_EQ(x->rect, y.rect);
        EXPECT_EQ(x->fill, y.fill);
        EXPECT_EQ(x->border, y.border);
        EXPECT_EQ(x->borderWidth, y.borderWidth);
        EXPECT_EQ(x->borderStyle, y.borderStyle);
        EXPECT_EQ(x->ellipse, y.ellipse);
    } else {
        // Any kind not matched above is taken to be ImageItem.
        const auto& p = std::get<ImageItem>(a);
        const auto& q = std::get<ImageItem>(b);
        EXPECT_EQ(p.rect, q.rect);
        // Both images are converted to RGB32, so the stored pixel layout may differ as long as the
        // pixels survive.
        EXPECT_EQ(p.image.convertToFormat(QImage::Format_RGB32),
                  q.image.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(p.stretch, q.stretch);
        EXPECT_EQ(p.keepAspect, q.keepAspect);
    }
}

Document richDocument() {
    Document document = everyPrimitiveDocument();
    Page second = twoBands();
    second.size = QSizeF(1056, 816); // landscape
    // Fractional coordinates, a newline and non-ASCII characters show up any rounding or narrow
    // text encoding in the file.
    TextItem odd = text(QRectF(1.25, 2.5, 30.75, 12), QStringLiteral("ç\n€"), Qt::AlignHCenter, 1);
    odd.font =
        FontSpec{QStringLiteral("Courier New"), 8.5, false, true, true, true, QColor(1, 2, 3)};
    odd.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    odd.wordWrap = true;
    odd.name = QStringLiteral("qrlConta1");
    second.items.push_back(odd);
    LineItem dashed;
    dashed.style = Qt::DashDotLine;
    // An alpha of 40 checks that transparency is stored, not just the RGB.
    dashed.color = QColor(10, 20, 30, 40);
    second.items.push_back(dashed);
    document.pages.push_back(second);
    // A page with no bands and no items checks that empty lists are written and read.
    document.pages.push_back(Page{QSizeF(100, 100), {}, {}});
    return document;
}

TEST(PageFile, RoundTripsEveryField) {
    const Document original = richDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.kvp"));
    savePageFile(original, path);
    const Document loaded = loadPageFile(path);

    EXPECT_EQ(loaded.title, original.title);
    // Stopping on a count mismatch keeps the indexing below within both documents.
    ASSERT_EQ(loaded.pageCount(), original.pageCount());
    for (int p = 0; p < original.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const Page& a = original.pages[static_cast<size_t>(p)];
        const Page& b = loaded.pages[static_cast<size_t>(p)];
        EXPECT_EQ(a.size, b.size);
        ASSERT_EQ(a.bands.size(), b.bands.size());
        for (size_t i = 0; i < a.bands.size(); ++i) {
            EXPECT_EQ(a.bands[i].name, b.bands[i].name);
            EXPECT_EQ(a.bands[i].rect, b.bands[i].rect);
        }
        ASSERT_EQ(a.items.size(), b.items.size());
        for (size_t i = 0; i < a.items.size(); ++i)
            expectSameItem(a.items[i], b.items[i]);
    }
}

QByteArray saved(const Document& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    savePageFile(document, buffer);
    return bytes;
}

Document loaded(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadPageFile(buffer);
}

TEST(PageFile, RefusesWhatItCannotRead) {
    const QByteArray good = saved(richDocument());
    QByteArray newer = good;
    newer[5] = 9; // the version follows the four-byte signature
    // The one-byte-short case requires the loader to notice a read that runs off the end, even at
    // the very last field.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a page file", QByteArray("%PDF-1.4 something else entirely")},
        {"cut short", good.left(good.size() / 2)},
        {"one byte short", good.left(good.size() - 1)},
        {"newer version", newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(loaded(c.bytes), EReadError);
    }
    // The unaltered bytes load, so each failure above comes from the damage alone.
    EXPECT_NO_THROW(loaded(good));
}

TEST(PageFile, AnUnknownItemKindIsRefused) {
    Document document;
    document.pages.push_back(Page{QSizeF(10, 10), {}, {}});
    QByteArray bytes = saved(document);
    // Claim one item, then give it a kind no version wrote.
    bytes.chop(4);
    // The test relies on the file ending with the last page's four-byte item count of zero;
    // QDataStream then appends a count of 1 and a kind byte of 99, in its default big-endian
    // order.
    QDataStream out(&bytes, QIODevice::Append);
    out << quint32(1) << quint8(99);
    EXPECT_THROW(loaded(bytes), EReadError);
}

TEST(PageFile, AMissingFileIsAnOpenError) {
    QTemporaryDir dir;
    // A file that cannot be opened is an open error, distinct from a read error.
    EXPECT_THROW(loadPageFile(dir.filePath(QStringLiteral("none.kvp"))), EFOpenError);
}

} // namespace
