/*
 * Measures report text with Qt font metrics bound to one 1x1 image whose resolution is fixed from
 * kPixelsPerInch, so heights and widths come out in report pixels whatever the screen. Each call
 * builds a fresh QFontMetricsF over that shared image, and toQFont applies the renderer's own font
 * setup to it.
 */
#include "report/metrics.h"

#include "report/render/fonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <cmath>

namespace kovrel::report {

namespace {

// The one 96-dpi device every measurement uses.
const QImage& device() {
    // Built once, on first use; dots per metre is pixels per inch over 0.0254 m, rounded, so 96
    // gives 3780.
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = static_cast<int>(std::lround(kPixelsPerInch / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

QFontMetricsF metrics(const FontSpec& font) {
    return QFontMetricsF(toQFont(font), &device());
}

} // namespace

// The renderer's font (installed family, no hinting) at 96 dpi, so text
// measured here fits its box at every output resolution.
QFont toQFont(const FontSpec& font) {
    return reportFont(font, &device());
}

double lineHeight(const FontSpec& font) {
    return metrics(font).height();
}

double textWidth(const FontSpec& font, const QString& text) {
    return metrics(font).horizontalAdvance(text);
}

QSizeF textSize(const FontSpec& font, const QString& text, double wrapWidth) {
    const QFontMetricsF fm = metrics(font);
    if (wrapWidth > 0) {
        // The very tall box keeps wrapped text from being cut off; the height never drops below
        // one line, and empty text counts as one line.
        const QRectF r = fm.boundingRect(QRectF(0, 0, wrapWidth, 1e6),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        const double h = text.isEmpty() ? fm.height() : std::max(r.height(), fm.height());
        return {wrapWidth, h};
    }
    // Without wrapping, carriage returns are dropped and each newline starts a line, so "ab\r\ncd"
    // measures as two lines with the wider advance as width.
    QString plain = text;
    plain.remove(u'\r');
    const QStringList lines = plain.split(u'\n');
    double w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    return {w, fm.height() * static_cast<double>(lines.size())};
}

} // namespace kovrel::report
