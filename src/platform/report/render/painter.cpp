/*
 * Draws a page's display list with QPainter. paintPage walks the primitives in order: texts go to
 * a TextPainter that caches fonts and the text colour, while lines, rectangles and images go to
 * free functions that set their own pen and brush. Because those functions change the pen, the
 * TextPainter is told after each one to set the text colour again. renderPage builds a white image
 * sized by pagePixelSize, scales the painter by deviceScale so report pixels map to device pixels,
 * and paints the page onto it.
 */
#include "report/render/painter.h"

#include "report/render/fonts.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace kovrel::report {

namespace {

QPen makePen(const QColor& color, double width, Qt::PenStyle style) {
    QPen pen(color, width, style);
    // Miter joins keep frame corners square instead of Qt's default bevelled corner.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Colour is not compared, so texts that differ only in colour share one built font; the colour
// goes to the pen instead.
bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.family == b.family;
}

// Paints the texts of a page: each distinct font is built once and set
// only when it changes.
class TextPainter {
public:
    explicit TextPainter(QPainter& painter) : painter_(painter) {}

    void paint(const TextItem& item) {
        // An invalid background colour means no fill; the fill is done even when the text is
        // empty.
        if (item.background.isValid())
            painter_.fillRect(item.rect, item.background);
        if (item.text.isEmpty())
            return;
        use(item.font);
        // penSet_ forces setPen after a line, frame or image has changed the pen, even when the
        // colour equals the last text's colour.
        if (item.font.color != pen_ || !penSet_) {
            painter_.setPen(item.font.color);
            pen_ = item.font.color;
            penSet_ = true;
        }
        int flags = static_cast<int>(item.alignment);
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        // Without Qt::TextDontClip, drawText clips to the box only a text
        // that would cross it, from the layout it makes anyway.
        painter_.drawText(item.rect, flags, item.text);
    }

    // Lines and frames set their own pen.
    void penChanged() { penSet_ = false; }

private:
    struct Font {
        FontSpec described;
        QFont font;
    };

    // Linear search over the fonts built so far for this page. A new font is built once against
    // the painter's device and reused by later texts with the same spec.
    void use(const FontSpec& wanted) {
        size_t i = 0;
        while (i < fonts_.size() && !sameFont(fonts_[i].described, wanted))
            ++i;
        if (i == fonts_.size()) {
            fonts_.push_back({wanted, reportFont(wanted, painter_.device())});
        }
        if (current_ != i) {
            painter_.setFont(fonts_[i].font);
            current_ = i;
        }
    }

    QPainter& painter_;
    std::vector<Font> fonts_;
    // SIZE_MAX matches no index, so the first text always sets its font.
    size_t current_ = SIZE_MAX;
    QColor pen_;
    bool penSet_ = false;
};

void paintLine(QPainter& painter, const LineItem& item) {
    painter.setPen(makePen(item.color, item.width, item.style));
    painter.drawLine(item.from, item.to);
}

void paintRect(QPainter& painter, const RectItem& item) {
    // An invalid border colour gives no outline, and an invalid fill colour gives no brush.
    painter.setPen(item.border.isValid() ? makePen(item.border, item.borderWidth, item.borderStyle)
                                         : QPen(Qt::NoPen));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    if (item.ellipse)
        painter.drawEllipse(item.rect);
    else
        painter.drawRect(item.rect);
    // The brush is reset so that shapes painted later do not inherit this fill.
    painter.setBrush(Qt::NoBrush);
}

void paintImage(QPainter& painter, const ImageItem& item) {
    if (item.image.isNull())
        return;
    // save and restore confine the clip and the render hint to this image; IntersectClip keeps any
    // clip already in force.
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
    // An image with no size cannot be scaled in proportion, so it gets the whole rectangle.
    if (!item.keepAspect || natural.isEmpty())
        return item.rect;
    // A 200x100 image in a 100x100 rectangle is fitted to 100x50 and centred, leaving 25 pixels
    // above and below.
    const QSizeF fitted = natural.scaled(item.rect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(item.rect.center());
    return target;
}

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    TextPainter texts(painter);
    for (const Primitive& primitive : page.items) {
        std::visit(
            [&painter, &texts](const auto& item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, TextItem>) {
                    texts.paint(item);
                    // Texts return before penChanged, so the colour they set stays cached for the
                    // next text.
                    return;
                } else if constexpr (std::is_same_v<T, LineItem>) {
                    paintLine(painter, item);
                } else if constexpr (std::is_same_v<T, RectItem>) {
                    paintRect(painter, item);
                } else {
                    paintImage(painter, item);
                }
                // Any non-text primitive may have changed the pen, so the next text must set its
                // colour again.
                texts.penChanged();
            },
            primitive);
    }
    painter.restore();
}

QSize pagePixelSize(const Page& page, double dpi) {
    const double scale = deviceScale(dpi);
    // At 300 dpi the scale is 300/96 = 3.125, so a page 794 pixels wide becomes lround(2481.25) =
    // 2481. Each side is at least one pixel, so an empty page still gives a valid image.
    return QSize(std::max(1, static_cast<int>(std::lround(page.size.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(page.size.height() * scale))));
}

QImage renderPage(const Page& page, double dpi, QImage::Format format) {
    QImage image(pagePixelSize(page, dpi), format);
    // 300 dpi gives lround(300/0.0254) = 11811 dots per metre, which records the resolution in the
    // image.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(deviceScale(dpi), deviceScale(dpi));
    paintPage(painter, page);
    // Painting is finished before the image is returned.
    painter.end();
    return image;
}

} // namespace kovrel::report
