#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

namespace kovrel::report {

// Writes an uncompressed 24-bit Windows bitmap (bottom-up rows), with the
// image's resolution. Raises EFCreateError when the device fails.
void encodeBmp(const QImage& image, QIODevice& device);

// The two parts of a 24-bit device-independent bitmap, as bitmap files
// and metafiles carry it: the 40-byte info header and the pixel rows
// (bottom-up, blue-green-red, each padded to four bytes).
QByteArray dibInfoHeader(const QImage& image);
QByteArray dibPixels(const QImage& image);

} // namespace kovrel::report
