/*
 * Encodes an image as a GIF stream through giflib. The image is first converted to RGB32, then
 * indexed exactly or, past 256 colours, quantized. The palette is padded to a power of two, then
 * the screen descriptor, one image descriptor and the rows are written in that order. Every giflib
 * or allocation failure after the file is opened releases the handle and colour map before raising
 * EFCreateError.
 */
#include "report/render/gif.h"

#include "report/render/errors.h"

#include <QHash>
#include <QIODevice>
#include <vector>

#include <gif_lib.h>

namespace kovrel::report {

namespace {

// The palette in index order, and one palette index per pixel, row after row, width × height
// entries.
struct Indexed {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
};

// Exact palette when the image has no more than 256 colours; false otherwise.
bool indexExactly(const QImage& image, Indexed& out) {
    // Colours get indices in order of first appearance, so the first pixel's colour is always
    // index 0.
    QHash<QRgb, GifByteType> index;
    const int width = image.width();
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(image.height()));
    GifByteType* target = out.pixels.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb last = 0;
        GifByteType lastIndex = 0;
        bool haveLast = false;
        for (int x = 0; x < width; ++x) {
            // Alpha is forced opaque so the hash key depends only on red, green and blue. The run
            // cache in last and lastIndex skips the hash lookup while neighbouring pixels repeat,
            // and it starts over on each row.
            const QRgb pixel = row[x] | 0xff000000u;
            if (!haveLast || pixel != last) {
                auto found = index.constFind(pixel);
                if (found == index.constEnd()) {
                    // The 257th distinct colour aborts with the palette and indices half filled;
                    // the caller discards them.
                    if (index.size() == 256)
                        return false;
                    found = index.insert(pixel, static_cast<GifByteType>(index.size()));
                    out.palette.push_back({static_cast<GifByteType>(qRed(pixel)),
                                           static_cast<GifByteType>(qGreen(pixel)),
                                           static_cast<GifByteType>(qBlue(pixel))});
                }
                last = pixel;
                lastIndex = found.value();
                haveLast = true;
            }
            *target++ = lastIndex;
        }
    }
    return true;
}

void quantize(const QImage& image, Indexed& out) {
    const size_t count = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    std::vector<GifByteType> red(count), green(count), blue(count);
    size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++i) {
            red[i] = static_cast<GifByteType>(qRed(row[x]));
            green[i] = static_cast<GifByteType>(qGreen(row[x]));
            blue[i] = static_cast<GifByteType>(qBlue(row[x]));
        }
    }
    // GifQuantizeBuffer reads size as the wanted palette size and writes back how many entries it
    // used; the palette is trimmed to that count.
    int size = 256;
    out.palette.assign(256, GifColorType{0, 0, 0});
    out.pixels.assign(count, 0);
    if (GifQuantizeBuffer(static_cast<unsigned>(image.width()),
                          static_cast<unsigned>(image.height()), &size, red.data(), green.data(),
                          blue.data(), out.pixels.data(), out.palette.data()) != GIF_OK)
        throw EFCreateError(QStringLiteral("GIF: the colours cannot be reduced"));
    out.palette.resize(static_cast<size_t>(size));
}

int writeToDevice(GifFileType* gif, const GifByteType* data, int length) {
    // UserData is the QIODevice handed to EGifOpen. The returned byte count, or -1, is what giflib
    // checks against the length it asked for.
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(device->write(reinterpret_cast<const char*>(data), length));
}

[[noreturn]] void fail(int error) {
    throw EFCreateError(
        QStringLiteral("GIF: %1").arg(QString::fromLocal8Bit(GifErrorString(error))));
}

} // namespace

void encodeGif(const QImage& image, QIODevice& device) {
    if (image.isNull())
        throw EFCreateError(QStringLiteral("GIF: the image is empty"));
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    Indexed indexed;
    if (!indexExactly(source, indexed)) {
        // Clears the partial palette and indices left by the failed exact pass before quantizing.
        indexed = {};
        quantize(source, indexed);
    }
    // The colour table's size is a power of two, at least 2.
    int bits = 1;
    // Example: 5 colours give bits 3 and an 8-entry table padded with black. A single-colour page
    // still gets bits 1 and two entries.
    while ((1 << bits) < static_cast<int>(indexed.palette.size()))
        ++bits;
    indexed.palette.resize(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});

    int error = 0;
    GifFileType* gif = EGifOpen(&device, writeToDevice, &error);
    if (!gif)
        fail(error);
    ColorMapObject* map = GifMakeMapObject(1 << bits, indexed.palette.data());
    // Every failure after EGifOpen goes through here so the handle and map are released before the
    // throw. The close's own error code is ignored in favour of the first failure.
    const auto closeAndFail = [&](int code) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        GifFreeMapObject(map);
        fail(code);
    };
    if (!map)
        closeAndFail(E_GIF_ERR_NOT_ENOUGH_MEM);
    EGifSetGifVersion(gif, true);
    // The screen descriptor carries the global map and background index 0. It is followed by one
    // image covering the whole screen, not interlaced and with no local map.
    if (EGifPutScreenDesc(gif, source.width(), source.height(), bits, 0, map) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, source.width(), source.height(), false, nullptr) != GIF_OK)
        closeAndFail(gif->Error);
    for (int y = 0; y < source.height(); ++y) {
        // Rows go out one at a time from the index buffer at offset y × width.
        if (EGifPutLine(gif, indexed.pixels.data() + static_cast<size_t>(y) * source.width(),
                        source.width()) != GIF_OK)
            closeAndFail(gif->Error);
    }
    GifFreeMapObject(map);
    // Closing writes the trailer, so a write failure can still surface here.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        fail(error);
}

} // namespace kovrel::report
