/*
 * Checks renderPage by sampling pixels at set points, given in report pixels and scaled by probes
 * to the image's resolution. The parameterised test renders the fixture page at three resolutions
 * and checks image size, stored resolution and the colour at each primitive. The other tests cover
 * text alignment and clipping, text size across resolutions, the three image fit modes and font
 * substitution. Colours are compared exactly, since the page goes straight to an image with no
 * lossy encoding.
 */
#include "documents.h"
#include "probes.h"
#include "report/render/fonts.h"
#include "report/render/painter.h"

#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kovrel::report;
using namespace fixtures;

namespace {

struct SizeCase {
    double dpi;
    QSize a4;
};

class RenderPageAtDpi : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RenderPageAtDpi, DrawsEveryPrimitiveWhereTheListPlacesIt) {
    const double dpi = GetParam().dpi;
    const QImage image = renderPage(everyPrimitive(), dpi);
    // Sizes are rounded from A4: at 96 dpi, 210 / 25.4 × 96 = 793.7 gives 794 and 297 mm gives
    // 1122.5, hence 1123.
    ASSERT_EQ(image.size(), GetParam().a4);
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, dpi, 0.5);

    EXPECT_EQ(probes::at(image, dpi, 750, 1000), QColor(Qt::white)) << "background";
    EXPECT_EQ(probes::at(image, dpi, kRedArea.center().x(), kRedArea.center().y()),
              QColor(Qt::red));
    EXPECT_EQ(probes::at(image, dpi, 375, kBlueLineY), QColor(Qt::blue));
    // Four report pixels below its centre the line must be gone, which bounds the pen width.
    EXPECT_EQ(probes::at(image, dpi, 375, kBlueLineY + 4), QColor(Qt::white)) << "line too wide";
    // Red near the image's left edge and green near its right show it was drawn and not mirrored.
    EXPECT_EQ(probes::at(image, dpi, kImageArea.left() + 10, kImageArea.center().y()),
              QColor(Qt::red));
    EXPECT_EQ(probes::at(image, dpi, kImageArea.right() - 10, kImageArea.center().y()),
              QColor(Qt::green));
    EXPECT_EQ(probes::at(image, dpi, kShadedText.center().x(), kShadedText.center().y()),
              QColor(0xdf, 0xdf, 0xdf));
    // The framed band: silver inside, its frame black.
    EXPECT_EQ(probes::at(image, dpi, 120, 90), QColor(0xc0, 0xc0, 0xc0));
    // (300, 75) lies on the band's frame, where only darkness is required: a grey value below 64.
    EXPECT_LT(qGray(probes::at(image, dpi, 300, 75).rgb()), 64);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, RenderPageAtDpi,
                         ::testing::Values(SizeCase{96, QSize(794, 1123)},
                                           SizeCase{150, QSize(1240, 1754)},
                                           SizeCase{300, QSize(2480, 3508)}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.dpi)) + "dpi";
                         });

TEST(RenderPage, TextFollowsItsAlignmentAndStaysInsideItsClip) {
    for (const double dpi : {96.0, 300.0}) {
        SCOPED_TRACE(dpi);
        const QImage image = renderPage(everyPrimitive(), dpi);
        // Each lambda takes a 60-pixel strip at one end of a text rect. Left-aligned text must ink
        // only the left strip and right-aligned text only the right.
        const auto left = [&](const QRectF& r) {
            return QRectF(r.left(), r.top(), 60, r.height());
        };
        const auto right = [&](const QRectF& r) {
            return QRectF(r.right() - 60, r.top(), 60, r.height());
        };
        EXPECT_GT(probes::darkPixels(image, dpi, left(kLeftText)), 0);
        EXPECT_EQ(probes::darkPixels(image, dpi, right(kLeftText)), 0);
        EXPECT_GT(probes::darkPixels(image, dpi, right(kRightText)), 0);
        EXPECT_EQ(probes::darkPixels(image, dpi, left(kRightText)), 0);
        EXPECT_GT(probes::darkPixels(image, dpi, kClippedText), 0);
        // A 200 × 30 area just past the clipped text's right edge, starting 5 above its top, must
        // stay clear.
        EXPECT_EQ(probes::darkPixels(image, dpi,
                                     QRectF(kClippedText.right(), kClippedText.top() - 5, 200, 30)),
                  0)
            << "text drawn past its clip";
    }
}

TEST(RenderPage, TextIsAsLargeAtEveryResolution) {
    // One long line: its inked width, in report pixels, must not depend on
    // the resolution (fonts are sized for 96 dpi, then scaled).
    Page page;
    page.size = QSizeF(800, 100);
    page.items.push_back(
        text(QRectF(10, 10, 780, 40), QStringLiteral("Receitas Despesas Resultado 1.234.567,89")));
    double widths[2] = {};
    const double dpis[2] = {96.0, 600.0};
    for (int i = 0; i < 2; ++i) {
        const QImage image = renderPage(page, dpis[i]);
        int rightmost = 0;
        // Finds the rightmost pixel darker than mid grey anywhere on the page.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    rightmost = std::max(rightmost, x);
            }
        }
        // Converts that device column back to report pixels and subtracts the rect's left of 10;
        // for example, x = 1200 at 600 dpi is 192 report pixels, a width of 182.
        widths[i] = rightmost * 96.0 / dpis[i] - 10;
    }
    // A width over 150 shows the line actually drew, and the two widths may differ by at most 3
    // report pixels.
    EXPECT_GT(widths[0], 150);
    EXPECT_NEAR(widths[0], widths[1], 3.0);
}

TEST(RenderPage, ImagesStretchFitOrKeepTheirSize) {
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::black);
    // Stretched, the square fills 200 × 50; with aspect kept it becomes 50 × 50 centred at x 75 to
    // 125; unstretched it stays 10 × 10 at the top left. Each case probes one point inside the
    // black and one just outside.
    struct Case {
        bool stretch;
        bool keepAspect;
        QPointF inked; // must be black
        QPointF blank; // must stay white
    } cases[] = {
        {true, false, QPointF(195, 25), QPointF(205, 25)}, // fills 200 x 50
        {true, true, QPointF(100, 25), QPointF(60, 25)},   // 50 x 50, centred
        {false, false, QPointF(5, 5), QPointF(15, 5)},     // 10 x 10 at the corner
    };
    for (const Case& c : cases) {
        // Traces each case as 2 for stretch plus 1 for keepAspect: 2, 3 and 0.
        SCOPED_TRACE(c.stretch * 2 + c.keepAspect);
        Page page;
        page.size = QSizeF(300, 100);
        ImageItem item;
        item.rect = QRectF(0, 0, 200, 50);
        item.image = square;
        item.stretch = c.stretch;
        item.keepAspect = c.keepAspect;
        page.items.push_back(item);
        const QImage image = renderPage(page, 96);
        EXPECT_EQ(probes::at(image, 96, c.inked.x(), c.inked.y()), QColor(Qt::black));
        EXPECT_EQ(probes::at(image, 96, c.blank.x(), c.blank.y()), QColor(Qt::white));
    }
}

TEST(ReportFont, ArialIsDrawnWithLiberationSans) {
    QImage device(10, 10, QImage::Format_RGB32);
    FontSpec fontSpec;
    fontSpec.family = QStringLiteral("Arial");
    fontSpec.bold = true;
    const QFont font = reportFont(fontSpec, &device);
    // QFontInfo reports the family actually matched, so this needs Liberation Sans installed.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(substituteFamily(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(substituteFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    // A family with no substitute is returned unchanged.
    EXPECT_EQ(substituteFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

} // namespace
