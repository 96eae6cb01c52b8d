#pragma once

#include "report/document/displaylist.h"

#include <QImage>

class QPainter;

namespace kovrel::report {

// Paints a page's primitives in painting order. The painter's transform
// must map report pixels (96 per inch) to its device; the page's
// background is not painted.
void paintPage(QPainter& painter, const Page& page);

// Where an image item lands: stretched over its rectangle, fitted keeping
// its proportions (centred), or at its own size from the top-left corner;
// it is clipped to its rectangle in every case.
QRectF imageTarget(const ImageItem& item);

// The transform factor from report pixels to a device of `dpi`.
constexpr double deviceScale(double dpi) {
    return dpi / kPixelsPerInch;
}

// A page's size in whole device pixels at `dpi`.
QSize pagePixelSize(const Page& page, double dpi);

// The page drawn on white at `dpi`, its resolution recorded in the image.
QImage renderPage(const Page& page, double dpi, QImage::Format format = QImage::Format_RGB32);

} // namespace kovrel::report
