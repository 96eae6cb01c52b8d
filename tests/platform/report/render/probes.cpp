/*
 * Converts report positions, in units of 96 an inch, to pixels of an image rendered at a given
 * dpi. It then samples one pixel, counts dark pixels in an area, or compares two colours channel
 * by channel within a tolerance.
 */
#include "probes.h"

#include <cmath>
#include <cstdlib>

namespace probes {

QColor at(const QImage& image, double dpi, double x, double y) {
    // For example, at 192 dpi the scale is 2, so report point (10.6, 5) reads pixel (21, 10); the
    // cast truncates.
    const double scale = dpi / 96.0;
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

int darkPixels(const QImage& image, double dpi, const QRectF& area) {
    const double scale = dpi / 96.0;
    // Rounding the top-left up and the bottom-right down, less one for QRect's inclusive corners,
    // keeps only the pixels wholly inside the area. At scale 1, an area from 10 to 20 covers
    // pixels 10 to 19. An area thinner than a pixel gives an empty rect and a count of 0, and the
    // intersection drops anything off the image.
    const QRect pixels = QRect(QPoint(static_cast<int>(std::ceil(area.left() * scale)),
                                      static_cast<int>(std::ceil(area.top() * scale))),
                               QPoint(static_cast<int>(std::floor(area.right() * scale)) - 1,
                                      static_cast<int>(std::floor(area.bottom() * scale)) - 1))
                             .intersected(image.rect());
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // qGray is a weighted grey level from 0 to 255.
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace probes
