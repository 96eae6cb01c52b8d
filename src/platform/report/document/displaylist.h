#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace kovrel::report {

// The generated report: pages of positioned primitives. Every output (the
// preview, the printer, PDF, the image and text exports) renders this one
// list, and tests assert on it without a screen. Coordinates and sizes
// are in report pixels: 96 per inch, from the page's top-left corner.

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
};

// The default family at a size, bold and italic as asked.
inline FontSpec fontSpec(double pointSize, bool bold = false, bool italic = false) {
    FontSpec f;
    f.pointSize = pointSize;
    f.bold = bold;
    f.italic = italic;
    return f;
}

struct TextItem {
    QRectF rect; // the clip rectangle
    QString text;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor background; // invalid: transparent
    int band = -1;     // index into Page::bands of the band that placed it
    QString name;      // the control's name, for tests and the exports
};

struct LineItem {
    QPointF from;
    QPointF to;
    QColor color = Qt::black;
    double width = 1.0;
    Qt::PenStyle style = Qt::SolidLine;
};

struct RectItem {
    QRectF rect;
    QColor fill;   // invalid: not filled
    QColor border; // invalid: no border
    double borderWidth = 1.0;
    Qt::PenStyle borderStyle = Qt::SolidLine;
    bool ellipse = false;
};

struct ImageItem {
    QRectF rect;
    QImage image;
    bool stretch = true; // scaled to rect; else drawn at its size, clipped
    bool keepAspect = false;
};

using Primitive = std::variant<TextItem, LineItem, RectItem, ImageItem>;

// One placed band occurrence: the exports that write rows (text, CSV,
// Excel) read the texts band by band.
struct BandPlacement {
    QString name; // the band's name
    QRectF rect;
};

struct Page {
    QSizeF size; // report pixels
    std::vector<BandPlacement> bands;
    std::vector<Primitive> items; // in painting order
};

struct Document {
    QString title;
    std::vector<Page> pages;
    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Millimetres and report pixels.
constexpr double kPixelsPerInch = 96.0;
constexpr double mmToPixels(double mm) {
    return mm * kPixelsPerInch / 25.4;
}
constexpr double pixelsToMm(double px) {
    return px * 25.4 / kPixelsPerInch;
}

} // namespace kovrel::report
