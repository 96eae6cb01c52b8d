#include "report/render/painter.h"

#include "report/render/fonts.h"

#include <QPainter>
#include <cmath>

namespace kovrel::report {

namespace {

QPen makePen(const QColor& color, double width, Qt::PenStyle style) {
    QPen pen(color, width, style);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paintText(QPainter& painter, const TextItem& item) {
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    if (item.background.isValid())
        painter.fillRect(item.rect, item.background);
    if (!item.text.isEmpty()) {
        painter.setFont(reportFont(item.font, painter.device()));
        painter.setPen(item.font.color);
        int flags = static_cast<int>(item.alignment);
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.drawText(item.rect, flags, item.text);
    }
    painter.restore();
}

void paintLine(QPainter& painter, const LineItem& item) {
    painter.setPen(makePen(item.color, item.width, item.style));
    painter.drawLine(item.from, item.to);
}

void paintRect(QPainter& painter, const RectItem& item) {
    painter.setPen(item.border.isValid() ? makePen(item.border, item.borderWidth, item.borderStyle)
                                         : QPen(Qt::NoPen));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    if (item.ellipse)
        painter.drawEllipse(item.rect);
    else
        painter.drawRect(item.rect);
    painter.setBrush(Qt::NoBrush);
}

void paintImage(QPainter& painter, const ImageItem& item) {
    if (item.image.isNull())
        return;
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(imageTarget(item), item.image);
    painter.restore();
}

} // namespace

QRectF imageTarget(const ImageItem& item) {
    const QSizeF natural = item.image.size();
    if (!item.stretch)
        return QRectF(item.rect.topLeft(), natural);
    if (!item.keepAspect || natural.isEmpty())
        return item.rect;
    const QSizeF fitted = natural.scaled(item.rect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(item.rect.center());
    return target;
}

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    for (const Primitive& primitive : page.items) {
        std::visit(
            [&painter](const auto& item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, TextItem>)
                    paintText(painter, item);
                else if constexpr (std::is_same_v<T, LineItem>)
                    paintLine(painter, item);
                else if constexpr (std::is_same_v<T, RectItem>)
                    paintRect(painter, item);
                else
                    paintImage(painter, item);
            },
            primitive);
    }
    painter.restore();
}

QSize pagePixelSize(const Page& page, double dpi) {
    const double scale = deviceScale(dpi);
    return QSize(std::max(1, static_cast<int>(std::lround(page.size.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(page.size.height() * scale))));
}

QImage renderPage(const Page& page, double dpi, QImage::Format format) {
    QImage image(pagePixelSize(page, dpi), format);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(deviceScale(dpi), deviceScale(dpi));
    paintPage(painter, page);
    painter.end();
    return image;
}

} // namespace kovrel::report
