#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

namespace kovrel::report {

struct JpegOptions {
    int quality = 75; // 0..100, libjpeg's scale
    bool progressive = false;
};

// Compresses an image with libjpeg into a stream. The image's resolution,
// when it has one, is written as the file's density. Raises EFCreateError
// when the device refuses the bytes or the compressor fails.
void encodeJpeg(const QImage& image, QIODevice& device, const JpegOptions& options = {});
QByteArray encodeJpeg(const QImage& image, const JpegOptions& options = {});

} // namespace kovrel::report
