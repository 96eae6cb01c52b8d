/*
 * Encodes a QImage as an uncompressed 24-bit BMP. dibInfoHeader and dibPixels build the two halves
 * of a device-independent bitmap, and encodeBmp puts the 14-byte file header in front of them and
 * writes everything in one call. The header's image size and the pixel buffer use the same stride
 * rule, so the two agree.
 */
#include "report/render/bmp.h"

#include "report/render/errors.h"

#include <QIODevice>
#include <QtEndian>

namespace kovrel::report {

namespace {

void put16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Each row holds three bytes per pixel, rounded up to a multiple of four; width 5 gives 15 + 3 =
// 18, masked to 16.
quint32 stride(int width) {
    return (static_cast<quint32>(width) * 3 + 3) & ~3u;
}

} // namespace

QByteArray dibInfoHeader(const QImage& image) {
    QByteArray out;
    put32(out, 40); // header size
    put32(out, static_cast<quint32>(image.width()));
    put32(out, static_cast<quint32>(image.height())); // positive: bottom-up
    put16(out, 1);                                    // planes
    put16(out, 24);                                   // bits per pixel
    put32(out, 0);                                    // no compression
    put32(out, stride(image.width()) * static_cast<quint32>(image.height()));
    // A negative resolution is written as 0 rather than wrapping to a huge unsigned value.
    put32(out, static_cast<quint32>(std::max(0, image.dotsPerMeterX())));
    put32(out, static_cast<quint32>(std::max(0, image.dotsPerMeterY())));
    put32(out, 0); // colours used
    put32(out, 0); // important colours
    return out;
}

QByteArray dibPixels(const QImage& image) {
    // Converting to RGB32 lets every scan line be read as QRgb values, whatever the source format
    // was.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const qsizetype rowBytes = stride(source.width());
    // Zero-filled, so the padding bytes at the end of each row are already 0.
    QByteArray out(rowBytes * source.height(), '\0');
    char* row = out.data();
    // The output is filled top to bottom from the image's last line to its first, which gives the
    // bottom-up order that the positive height declares.
    for (int y = source.height() - 1; y >= 0; --y, row += rowBytes) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        char* p = row;
        for (int x = 0; x < source.width(); ++x) {
            *p++ = static_cast<char>(qBlue(pixels[x]));
            *p++ = static_cast<char>(qGreen(pixels[x]));
            *p++ = static_cast<char>(qRed(pixels[x]));
        }
    }
    return out;
}

void encodeBmp(const QImage& image, QIODevice& device) {
    if (image.isNull())
        throw EFCreateError(QStringLiteral("BMP: the image is empty"));
    const QByteArray info = dibInfoHeader(image);
    const QByteArray pixels = dibPixels(image);
    QByteArray file("BM");
    // The total size is the 14-byte file header plus the 40-byte info header plus the rows; a 5×2
    // image gives 14 + 40 + 32 = 86.
    put32(file, static_cast<quint32>(14 + info.size() + pixels.size()));
    put32(file, 0); // reserved
    // The offset of the pixel data, 54 with the 40-byte info header.
    put32(file, static_cast<quint32>(14 + info.size()));
    file += info;
    file += pixels;
    if (device.write(file) != file.size())
        throw EFCreateError(QStringLiteral("BMP: %1").arg(device.errorString()));
}

} // namespace kovrel::report
