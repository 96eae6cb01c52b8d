#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

// Pixel checks on rendered pages, with areas given in report pixels.
namespace probes {

// The pixel at a report position on an image rendered at `dpi`.
QColor at(const QImage& image, double dpi, double x, double y);

// How many pixels of the area are dark (grey level below 128).
int darkPixels(const QImage& image, double dpi, const QRectF& area);

// True when every channel differs by at most `tolerance`.
bool near(const QColor& a, const QColor& b, int tolerance);

} // namespace probes
