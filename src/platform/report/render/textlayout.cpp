/*
 * Lays out one text item as the page painter shows it at 96 dpi, for outputs that place each
 * character themselves. QTextLayout makes the line breaks and wrapping on a shared 96-dpi image.
 * Each line is then positioned by the item's vertical and horizontal alignment and measured
 * character by character with QFontMetricsF on the same device.
 */
#include "report/render/textlayout.h"

#include "report/render/fonts.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace kovrel::report {

namespace {

const QImage& device96() {
    // A single 1x1 image, built on first use, whose recorded 96 dpi makes layout and metrics work
    // in report pixels.
    static const QImage image = [] {
        QImage device(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kPixelsPerInch / 0.0254));
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        return device;
    }();
    return image;
}

} // namespace

std::vector<TextLine> layoutText(const TextItem& item) {
    const QFont font = reportFont(item.font, &device96());
    QString text = item.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CRLF is collapsed first so that each break becomes one forced break in the layout.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(text, font, const_cast<QImage*>(&device96()));
    QTextOption option;
    option.setWrapMode(item.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without word wrap no width is set, so only forced breaks end a line.
        if (item.wordWrap)
            line.setLineWidth(item.rect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    double top = item.rect.top();
    // The height is the sum of all line heights: two 15-pixel lines bottom-aligned in a box ending
    // at 100 start at 70.
    if (item.alignment & Qt::AlignBottom)
        top = item.rect.bottom() - height;
    else if (item.alignment & Qt::AlignVCenter)
        top = item.rect.top() + (item.rect.height() - height) / 2;

    const QFontMetricsF metrics(font, const_cast<QImage*>(&device96()));
    std::vector<TextLine> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        // Trailing blanks and the separator are dropped so they do not count toward the width used
        // for right and centre alignment.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        const double width = metrics.horizontalAdvance(part);
        double left = item.rect.left();
        if (item.alignment & Qt::AlignRight)
            left = item.rect.right() - width;
        else if (item.alignment & Qt::AlignHCenter)
            left = item.rect.left() + (item.rect.width() - width) / 2;
        TextLine out;
        out.text = part;
        out.baseline = QPointF(left, top + line.y() + line.ascent());
        out.ends.reserve(static_cast<size_t>(part.size()));
        // ends[c-1] measures the whole prefix of c units instead of adding up single characters,
        // so each end lies where the full string would place it.
        for (qsizetype c = 1; c <= part.size(); ++c)
            out.ends.push_back(metrics.horizontalAdvance(part.left(c)));
        lines.push_back(std::move(out));
    }
    return lines;
}

} // namespace kovrel::report
