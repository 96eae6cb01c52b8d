/*
 * Checks the JPEG, BMP and GIF encoders by encoding rendered pages or generated images and
 * decoding the bytes again with Qt's readers. The bmp and gif helpers capture an encoder's output
 * in an in-memory buffer. distinctPixels builds small images whose pixels all differ, so a swapped
 * channel, flipped row or wrong pad shows up as a mismatch. JPEG checks allow a colour tolerance
 * because the format is lossy. BMP output and few-colour GIF output must decode to the exact
 * pixels, while a many-colour GIF only has to stay close on average.
 */
#include "documents.h"
#include "probes.h"
#include "report/render/bmp.h"
#include "report/render/errors.h"
#include "report/render/gif.h"
#include "report/render/jpeg.h"
#include "report/render/painter.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

QImage decode(const QByteArray& bytes, const char* format) {
    return QImage::fromData(bytes, format);
}

// Opens the buffer for writing before encoding; the encoder writes into bytes through it, so bytes
// holds the whole file on return.
QByteArray bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    encodeBmp(image, buffer);
    return bytes;
}

QByteArray gif(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    encodeGif(image, buffer);
    return bytes;
}

// Every pixel a different colour, so that row order, channel order and
// row padding all show.
QImage distinctPixels(int width, int height) {
    // Channels change with x and y at different rates, so in images up to 5 by 4 no two pixels
    // match and every value stays within 0 to 255; at x=4, y=3, red is 163, green 187 and blue 90.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 * x + 3, 60 * y + 7, 200 - 20 * x - 10 * y));
    }
    return image;
}

TEST(Jpeg, APageDecodesToItsSizeAtTheChosenResolution) {
    const double dpi = 150;
    const QByteArray bytes = encodeJpeg(renderPage(everyPrimitive(), dpi), JpegOptions{90, false});
    // Every JPEG begins with the start-of-image marker bytes FF D8; without them nothing further
    // is worth decoding.
    ASSERT_TRUE(bytes.startsWith("\xff\xd8"));
    const QImage decoded = decode(bytes, "JPEG");
    ASSERT_FALSE(decoded.isNull());
    // A4 at 150 dpi: 210 mm / 25.4 × 150 = 1240.2 and 297 mm gives 1753.9, rounded to 1240 × 1754.
    EXPECT_EQ(decoded.size(), QSize(1240, 1754));
    // dotsPerMeterX times 0.0254 gives dots per inch, so the encoder must store the chosen
    // resolution in the file.
    EXPECT_NEAR(decoded.dotsPerMeterX() * 0.0254, dpi, 0.5);
    // The tolerances differ by spot: loosest for the thin blue line, tightest for the plain white
    // background.
    EXPECT_TRUE(probes::near(probes::at(decoded, dpi, kRedArea.center().x(), kRedArea.center().y()),
                             Qt::red, 24));
    EXPECT_TRUE(probes::near(probes::at(decoded, dpi, 375, kBlueLineY), Qt::blue, 48));
    EXPECT_TRUE(probes::near(probes::at(decoded, dpi, 750, 1000), Qt::white, 8));
    EXPECT_GT(probes::darkPixels(decoded, dpi, kLeftText), 0);
}

TEST(Jpeg, QualityAndProgressionAreHonoured) {
    const QImage page = renderPage(everyPrimitive(), 96);
    const QByteArray low = encodeJpeg(page, JpegOptions{20, false});
    const QByteArray high = encodeJpeg(page, JpegOptions{95, false});
    const QByteArray progressive = encodeJpeg(page, JpegOptions{95, true});
    // Quality 20 must compress the same page to fewer bytes than quality 95.
    EXPECT_LT(low.size(), high.size());
    // A progressive file carries a progressive start-of-frame marker.
    EXPECT_FALSE(high.contains("\xff\xc2"));
    EXPECT_TRUE(progressive.contains("\xff\xc2"));
    EXPECT_EQ(decode(progressive, "JPEG").size(), page.size());
}

TEST(Jpeg, GreyAndIndexedImagesAreAccepted) {
    const QImage colour = distinctPixels(5, 4);
    // Each conversion feeds one input layout: one grey channel, a colour table, an alpha channel
    // and packed 24-bit RGB. Only the decoded size is checked, since grey conversion and JPEG loss
    // change the colours.
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_Indexed8,
                                        QImage::Format_ARGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        const QImage decoded = decode(encodeJpeg(colour.convertToFormat(format)), "JPEG");
        EXPECT_EQ(decoded.size(), colour.size());
    }
}

TEST(Encoders, ADeviceThatRefusesTheBytesIsAnError) {
    const QImage image = distinctPixels(40, 30);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    // Opened read-only, the buffer rejects every write, so each encoder must turn the failed write
    // into EFCreateError instead of returning normally.
    EXPECT_THROW(encodeJpeg(image, readOnly), EFCreateError);
    EXPECT_THROW(encodeBmp(image, readOnly), EFCreateError);
    EXPECT_THROW(encodeGif(image, readOnly), EFCreateError);
    // A null image is refused as well, through the overload that returns the bytes.
    EXPECT_THROW(encodeJpeg(QImage()), EFCreateError);
}

TEST(Bmp, RoundTripsExactlyWhateverTheRowPadding) {
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE(width);
        // Widths 1 to 5 give rows of 3 to 15 bytes, covering every pad amount. Width 5 is 15 bytes
        // padded to 16, so the file is 54 + 3 × 16 = 102 bytes; width 1 gives 54 + 3 × 4 = 66.
        const QImage image = distinctPixels(width, 3);
        const QByteArray bytes = bmp(image);
        EXPECT_TRUE(bytes.startsWith("BM"));
        // Rows are padded to four bytes.
        EXPECT_EQ(bytes.size(), 54 + 3 * ((width * 3 + 3) / 4 * 4));
        // The decoded image is converted back to RGB32 so that it compares pixel for pixel with
        // the original.
        EXPECT_EQ(decode(bytes, "BMP").convertToFormat(QImage::Format_RGB32), image);
    }
}

TEST(Gif, FewColoursRoundTripExactly) {
    // Anti-aliased text can bring more than 256 colours; a page of flat
    // areas and lines does not.
    Page flat = everyPrimitive();
    std::erase_if(flat.items,
                  [](const Primitive& p) { return std::holds_alternative<TextItem>(p); });
    const QImage image = renderPage(flat, 96);
    const QImage decoded = decode(gif(image), "GIF");
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
    // A 5 × 3 image has 15 colours, few enough for every one to get its own palette entry.
    EXPECT_EQ(decode(gif(distinctPixels(5, 3)), "GIF").convertToFormat(QImage::Format_RGB32),
              distinctPixels(5, 3));
}

TEST(Gif, ManyColoursAreReducedToAClosePalette) {
    // Red and green step by 4 and blue by 2 per pixel, giving 4096 distinct colours, more than a
    // GIF palette holds.
    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    }
    const QImage decoded = decode(gif(gradient), "GIF");
    ASSERT_EQ(decoded.size(), gradient.size());
    // Mean distance per channel, over the 4096 colours.
    double total = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor a = gradient.pixelColor(x, y);
            const QColor b = decoded.pixelColor(x, y);
            total += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                     std::abs(a.blue() - b.blue());
        }
    }
    // total sums three channel differences per pixel, hence the divisor 64 × 64 × 3; the mean may
    // be at most 8 levels out of 255.
    EXPECT_LE(total / (64 * 64 * 3), 8.0);
}

} // namespace
