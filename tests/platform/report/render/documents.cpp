/*
 * Builds small display lists by hand for the renderer and export tests, with pages of named band
 * areas and primitive items at fixed pixel coordinates and no report run behind them. The text
 * helper fills in a TextItem and forces top alignment on it. everyPrimitive places each primitive
 * kind at the shared constants, so tests can look at known areas. twoBands and numberedPages give
 * multi-band and multi-page data.
 */
#include "documents.h"

namespace fixtures {

// Converts A4 millimetres with mmToPixels, giving about 793.7 × 1122.5 at the 96 per inch that the
// page test checks.
QSizeF a4() {
    return QSizeF(mmToPixels(210), mmToPixels(297));
}

TextItem text(const QRectF& rect, const QString& value, Qt::Alignment alignment, int band) {
    TextItem item;
    item.rect = rect;
    item.text = value;
    // Top alignment is always OR-ed in, so callers pass only the horizontal part.
    item.alignment = alignment | Qt::AlignTop;
    // band is the index into the page's bands list for this item, as the callers here use 0, 1 and
    // 2.
    item.band = band;
    return item;
}

Page everyPrimitive() {
    Page page;
    page.size = a4();
    // Band entries only name and place areas, and the grey framed band that is drawn is the
    // separate RectItem below with the same rectangle.
    page.bands.push_back({QStringLiteral("qrbandPageHeader"), QRectF(94, 75, 680, 56)});
    page.bands.push_back({QStringLiteral("qrsdReceitas"), QRectF(94, 600, 680, 120)});

    RectItem band;
    band.rect = QRectF(94, 75, 680, 56);
    band.fill = QColor(0xc0, 0xc0, 0xc0);
    band.border = Qt::black;
    page.items.push_back(band);

    TextItem title =
        text(QRectF(176, 100, 500, 26), QStringLiteral("Relatório Gerencial"), Qt::AlignLeft, 0);
    title.font.pointSize = 16;
    title.font.bold = true;
    title.font.italic = true;
    title.font.color = QColor(0, 0, 0x80);
    page.items.push_back(title);

    RectItem red;
    red.rect = kRedArea;
    red.fill = Qt::red;
    page.items.push_back(red);

    LineItem line;
    line.from = QPointF(50, kBlueLineY);
    line.to = QPointF(700, kBlueLineY);
    line.color = Qt::blue;
    line.width = 2;
    page.items.push_back(line);

    RectItem ellipse;
    ellipse.rect = QRectF(400, 200, 100, 60);
    ellipse.border = Qt::darkGreen;
    ellipse.ellipse = true;
    page.items.push_back(ellipse);

    // Two pixels stretched into kImageArea (200 × 100) mean each colour should cover one 100-wide
    // half.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    ImageItem image;
    image.rect = kImageArea;
    image.image = picture;
    page.items.push_back(image);

    page.items.push_back(text(kLeftText, QStringLiteral("Período:"), Qt::AlignLeft, 1));
    page.items.push_back(text(kRightText, QStringLiteral("1.234,56"), Qt::AlignRight, 1));
    // Twenty W glyphs cannot fit a 50-wide box, so the clip has something to cut.
    page.items.push_back(
        text(kClippedText, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), Qt::AlignLeft, 1));
    // The text is empty but has a background, so the shade must be drawn even with nothing to
    // write.
    TextItem shaded = text(kShadedText, QString(), Qt::AlignLeft, 1);
    shaded.background = QColor(0xdf, 0xdf, 0xdf);
    page.items.push_back(shaded);
    return page;
}

Document everyPrimitiveDocument() {
    Document document;
    document.title = QStringLiteral("Relatório Gerencial");
    document.pages.push_back(everyPrimitive());
    return document;
}

// The bands are stacked at y 0, 30 and 50, heights 30, 20 and 20, and each text's y falls inside
// its own band, for example 32 lies in 30..50.
Page twoBands() {
    Page page;
    page.size = a4();
    page.bands.push_back({QStringLiteral("Header"), QRectF(0, 0, 400, 30)});
    page.bands.push_back({QStringLiteral("Detail"), QRectF(0, 30, 400, 20)});
    page.bands.push_back({QStringLiteral("Detail"), QRectF(0, 50, 400, 20)});
    TextItem conta = text(QRectF(14, 5, 100, 20), QStringLiteral("Conta"), Qt::AlignLeft, 0);
    conta.font.bold = true;
    page.items.push_back(conta);
    page.items.push_back(text(QRectF(200, 5, 100, 20), QStringLiteral("Valor"), Qt::AlignRight, 0));
    // The detail texts are listed right to left: the exports order by place.
    page.items.push_back(
        text(QRectF(200, 32, 100, 16), QStringLiteral("1.234,56"), Qt::AlignRight, 1));
    page.items.push_back(
        text(QRectF(14, 32, 150, 16), QStringLiteral("Receitas, vendas"), Qt::AlignLeft, 1));
    page.items.push_back(
        text(QRectF(200, 52, 100, 16), QStringLiteral("-20,00"), Qt::AlignRight, 2));
    page.items.push_back(
        text(QRectF(14, 52, 150, 16), QStringLiteral("Despesas \"fixas\""), Qt::AlignLeft, 2));
    return page;
}

// Pages count from 1, so numberedPages(3) with the default prefix yields "Página 1" through
// "Página 3".
Document numberedPages(int count, const QString& prefix) {
    Document document;
    for (int n = 1; n <= count; ++n) {
        Page page;
        page.size = a4();
        page.bands.push_back({QStringLiteral("Detail"), QRectF(94, 100, 600, 20)});
        page.items.push_back(text(QRectF(94, 100, 300, 20),
                                  QStringLiteral("%1 %2").arg(prefix).arg(n), Qt::AlignLeft, 0));
        document.pages.push_back(page);
    }
    return document;
}

} // namespace fixtures
