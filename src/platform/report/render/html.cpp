/*
 * Renders a Document as one self-contained HTML page. Each report page becomes a relatively
 * positioned white box, and every primitive becomes an absolutely positioned div, svg or img whose
 * inline CSS comes from the per-kind helpers. Items are appended in the page's order, so later
 * ones cover earlier ones just as in painting. Images are inlined as base64 PNG data URIs, so the
 * file refers to no other file.
 */
#include "report/render/html.h"

#include "report/render/outputfile.h"

#include <QBuffer>
#include <QIODevice>

namespace kovrel::report {

namespace {

// Two decimals in CSS pixels; for example 12.5 becomes "12.50px".
QString px(double value) {
    return QString::number(value, 'f', 2) + QStringLiteral("px");
}

QString cssColor(const QColor& color) {
    // Opaque colours use #rrggbb. Anything else uses rgba with alpha to three places, for example
    // alpha 128 gives 0.502.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

// Report pixels map one to one onto CSS pixels; these properties place the element only because
// the item classes are absolutely positioned.
QString box(const QRectF& rect) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(px(rect.left()), px(rect.top()), px(rect.width()), px(rect.height()));
}

QString borderStyle(Qt::PenStyle style) {
    switch (style) {
    case Qt::DashLine:
        return QStringLiteral("dashed");
    case Qt::DotLine:
    // CSS has no dash-dot border, so both dash-dot styles fall back to dotted.
    case Qt::DashDotLine:
    case Qt::DashDotDotLine:
        return QStringLiteral("dotted");
    default:
        return QStringLiteral("solid");
    }
}

QString dashArray(Qt::PenStyle style, double width) {
    switch (style) {
    case Qt::DashLine:
        return QStringLiteral(" stroke-dasharray=\"%1 %2\"").arg(4 * width).arg(2 * width);
    case Qt::DotLine:
        return QStringLiteral(" stroke-dasharray=\"%1 %1\"").arg(width);
    case Qt::DashDotLine:
    case Qt::DashDotDotLine:
        return QStringLiteral(" stroke-dasharray=\"%1 %2 %3 %2\"")
            .arg(4 * width)
            .arg(2 * width)
            .arg(width);
    default:
        return QString();
    }
}

QString text(const TextItem& item) {
    QString style = box(item.rect);
    // The family is written as named, without substituteFamily. The point size goes out as CSS pt,
    // unconverted.
    style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                 .arg(item.font.family.toHtmlEscaped(), QString::number(item.font.pointSize),
                      cssColor(item.font.color));
    if (item.font.bold)
        style += QStringLiteral("font-weight:bold;");
    if (item.font.italic)
        style += QStringLiteral("font-style:italic;");
    if (item.font.underline || item.font.strikeOut) {
        // Both flags give "underline line-through". Underline alone leaves a trailing space, which
        // CSS ignores.
        style += QStringLiteral("text-decoration:%1%2;")
                     .arg(item.font.underline ? QStringLiteral("underline ") : QString(),
                          item.font.strikeOut ? QStringLiteral("line-through") : QString());
    }
    if (item.background.isValid())
        style += QStringLiteral("background:%1;").arg(cssColor(item.background));
    // pre keeps the item's spaces and line breaks and never wraps; pre-wrap also wraps at the box
    // edge.
    style += QStringLiteral("white-space:%1;")
                 .arg(item.wordWrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"));
    // Vertical alignment through a flex column; horizontal through text-align.
    const Qt::Alignment a = item.alignment;
    // Bottom wins over VCenter and Right over HCenter when both bits are set. With no alignment
    // bits the text sits at the top left.
    style += QStringLiteral("justify-content:%1;text-align:%2;")
                 .arg(a & Qt::AlignBottom    ? QStringLiteral("flex-end")
                      : a & Qt::AlignVCenter ? QStringLiteral("center")
                                             : QStringLiteral("flex-start"),
                      a & Qt::AlignRight     ? QStringLiteral("right")
                      : a & Qt::AlignHCenter ? QStringLiteral("center")
                                             : QStringLiteral("left"));
    // The inner span makes the text a single flex item, so justify-content moves the whole block
    // while text-align still aligns its lines.
    return QStringLiteral("<div class=\"t\" style=\"%1\"><span>%2</span></div>\n")
        .arg(style, item.text.toHtmlEscaped());
}

QString line(const LineItem& item) {
    // The svg box is the segment's bounding box grown by the stroke width on every side, and the
    // line's coordinates are made relative to it. Example: from (10,20) to (30,20) at width 1
    // gives a box at 9,19 of 22 × 2, with a line from 1,1 to 21,1.
    const double pad = item.width;
    const QRectF bounds = QRectF(item.from, item.to).normalized().adjusted(-pad, -pad, pad, pad);
    return QStringLiteral(
               "<svg class=\"g\" style=\"%1\"><line x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\" "
               "stroke=\"%6\" stroke-width=\"%7\"%8/></svg>\n")
        .arg(box(bounds))
        .arg(item.from.x() - bounds.left())
        .arg(item.from.y() - bounds.top())
        .arg(item.to.x() - bounds.left())
        .arg(item.to.y() - bounds.top())
        .arg(cssColor(item.color))
        .arg(item.width)
        .arg(dashArray(item.style, item.width));
}

QString rect(const RectItem& item) {
    // The pen is centred on the outline, as the painter draws it.
    const bool bordered = item.border.isValid() && item.borderStyle != Qt::NoPen;
    // With box-sizing border-box, growing the box by half the border and drawing the border inside
    // it centres the stroke on the outline. For example, a 2 px border on a rect at x 10 gives a
    // div at 9 whose border spans 9 to 11.
    const double half = bordered ? item.borderWidth / 2 : 0.0;
    QString style = box(item.rect.adjusted(-half, -half, half, half));
    if (item.fill.isValid())
        style += QStringLiteral("background:%1;").arg(cssColor(item.fill));
    if (bordered) {
        style +=
            QStringLiteral("border:%1 %2 %3;")
                .arg(px(item.borderWidth), borderStyle(item.borderStyle), cssColor(item.border));
    }
    // A 50% radius turns the box into the ellipse inscribed in it.
    if (item.ellipse)
        style += QStringLiteral("border-radius:50%;");
    return QStringLiteral("<div class=\"r\" style=\"%1\"></div>\n").arg(style);
}

QString image(const ImageItem& item) {
    // A null image produces no element at all.
    if (item.image.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    // Unstretched images keep their natural size from the top-left corner and are cropped by the
    // box. Stretched ones fill the box, or sit centred and letterboxed when keepAspect is set.
    const char* fit = !item.stretch ? "none" : (item.keepAspect ? "contain" : "fill");
    QString style = box(item.rect);
    style += QStringLiteral("object-fit:%1;object-position:%2;")
                 .arg(QLatin1String(fit),
                      item.stretch ? QStringLiteral("center") : QStringLiteral("left top"));
    return QStringLiteral(
               "<img class=\"i\" style=\"%1\" alt=\"\" src=\"data:image/png;base64,%2\">\n")
        .arg(style, QString::fromLatin1(png.toBase64()));
}

} // namespace

QByteArray documentHtml(const Document& document) {
    QString out;
    out += QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(document.title.toHtmlEscaped());
    // On screen, pages show on grey with gaps between them. The print rules drop the grey and the
    // gaps, and page-break-after starts each report page on a new sheet.
    out += QStringLiteral(
        "<style>\n"
        "body{background:#808080;margin:0;padding:8px}\n"
        ".p{position:relative;overflow:hidden;background:#fff;margin:0 auto 8px auto;"
        "page-break-after:always}\n"
        ".t,.r,.g,.i{position:absolute;box-sizing:border-box;margin:0}\n"
        ".t{display:flex;flex-direction:column;overflow:hidden;line-height:normal}\n"
        ".g{overflow:visible}\n"
        "@media print{body{background:none;padding:0}.p{margin:0}}\n"
        "</style>\n</head>\n<body>\n");
    for (const Page& page : document.pages) {
        out += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n")
                   .arg(px(page.size.width()), px(page.size.height()));
        for (const Primitive& primitive : page.items) {
            // Any alternative other than text, line and rect is passed to image(), so the visit
            // covers the variant's ImageItem there.
            out += std::visit(
                [](const auto& item) -> QString {
                    using T = std::decay_t<decltype(item)>;
                    if constexpr (std::is_same_v<T, TextItem>)
                        return text(item);
                    else if constexpr (std::is_same_v<T, LineItem>)
                        return line(item);
                    else if constexpr (std::is_same_v<T, RectItem>)
                        return rect(item);
                    else
                        return image(item);
                },
                primitive);
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    // The page is assembled as a QString and encoded once, matching the utf-8 meta tag.
    return out.toUtf8();
}

void writeHtml(const Document& document, const QString& path) {
    // The whole page is built in memory before writeOutputFile is called, so an exception while
    // rendering happens before any output file is opened.
    const QByteArray bytes = documentHtml(document);
    writeOutputFile(path, [&](QIODevice& device) { device.write(bytes); });
}

} // namespace kovrel::report
