// Colours, paper, fonts and the controls' own layout.

#include "report/colors.h"
#include "report/document/errors.h"
#include "report/metrics.h"
#include "reportfixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::report;

namespace {

// Each stored integer goes through colorFromInt. Plain values keep red in the low byte, so
// 0x00123456 gives red 0x56, green 0x34, blue 0x12. Named system colours resolve to fixed RGB.
// clNone and unknown system values give an invalid QColor.
TEST(Colors, ConvertStoredIntegersAndSystemColours) {
    struct Case {
        qint64 value;
        QColor expected;
    };
    const Case cases[] = {
        {0x0000FF, QColor(255, 0, 0)}, // $00BBGGRR: red in the low byte
        {colors::clNavy, QColor(0, 0, 128)},
        {colors::clSilver, QColor(192, 192, 192)},
        {0xDFDFDF, QColor(223, 223, 223)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {0x02123456, QColor(0x56, 0x34, 0x12)}, // palette-relative flag
        {colors::clBtnFace, QColor(240, 240, 240)},
        {0x8000000F, QColor(240, 240, 240)}, // the older system-colour range
        {colors::clWindow, QColor(255, 255, 255)},
        {colors::clWindowText, QColor(0, 0, 0)},
        {colors::clInfoBk, QColor(255, 255, 225)},
        {colors::clNone, QColor()},
        {0xFF0000FF, QColor()}, // no such system colour
    };
    // Streaming std::hex into the failure message shows which stored value failed.
    for (const Case& c : cases)
        EXPECT_EQ(colorFromInt(c.value), c.expected) << std::hex << c.value;
    // colorToInt is checked as the inverse: RGB (0x56, 0x34, 0x12) packs back to 0x123456, and an
    // invalid QColor packs to clNone.
    EXPECT_EQ(colorToInt(QColor(0x56, 0x34, 0x12)), 0x123456);
    EXPECT_EQ(colorToInt(QColor()), colors::clNone);
}

// Sizes are millimetres compared within 1e-9, so inch-based papers must come out exact, for
// example Letter 8.5 in × 25.4 = 215.9.
TEST(Paper, HasRealSizesAndTurnsForLandscape) {
    struct Case {
        PaperSize size;
        double w, h;
    };
    const Case cases[] = {
        {PaperSize::A4, 210, 297},
        {PaperSize::A5, 148, 210},
        {PaperSize::B4, 250, 354},
        {PaperSize::B5, 182, 257},
        {PaperSize::Letter, 215.9, 279.4},
        {PaperSize::Legal, 215.9, 355.6},
        {PaperSize::Executive, 184.15, 266.7},
        {PaperSize::Folio, 215.9, 330.2},
        {PaperSize::Tabloid, 279.4, 431.8},
        {PaperSize::Paper11X17, 279.4, 431.8},
        {PaperSize::Env10, 104.775, 241.3},
        {PaperSize::Env9, 98.425, 225.425},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(paperSizeMm(c.size).width(), c.w, 1e-9);
        EXPECT_NEAR(paperSizeMm(c.size).height(), c.h, 1e-9);
    }
    // The checks below expect a default paper of 210 × 297 mm, turned by landscape so the width is
    // 297.
    PageSettings page;
    page.orientation = Orientation::Landscape;
    page.topMargin = 20;
    page.bottomMargin = 15;
    page.leftMargin = 25;
    page.rightMargin = 10;
    // Pixels use 96 per inch: 297 / 25.4 × 96 ≈ 1122.5.
    EXPECT_NEAR(page.sizePixels().width(), 297 / 25.4 * 96, 1e-9);
    // printableRect starts at the left and top margins and loses both margins on each axis: width
    // 297 − (25 + 10) = 262 mm and height 210 − (20 + 15) = 175 mm.
    const QRectF inside = page.printableRect();
    EXPECT_NEAR(inside.left(), mmToPixels(25), 1e-9);
    EXPECT_NEAR(inside.top(), mmToPixels(20), 1e-9);
    EXPECT_NEAR(inside.width(), mmToPixels(297 - 35), 1e-9);
    EXPECT_NEAR(inside.height(), mmToPixels(210 - 35), 1e-9);
}

// Only bounds are checked, since exact metrics depend on the installed font. A 12 pt em is 16 px,
// so the line height must lie strictly between 16 and 20.
TEST(Metrics, MeasureAt96DotsPerInch) {
    FontSpec arial;
    arial.pointSize = 12; // 16 px em at 96 dpi
    const double h = lineHeight(arial);
    EXPECT_GT(h, 16);
    EXPECT_LT(h, 20);
    arial.pointSize = 24;
    // Doubling the point size should roughly double the line height, with 1.5 px of slack.
    EXPECT_NEAR(lineHeight(arial), 2 * h, 1.5);
    // Four M glyphs must measure within 0.01 of four times one M.
    EXPECT_NEAR(textWidth(arial, "MMMM"), 4 * textWidth(arial, "M"), 0.01);
}

// Each test gets a fresh report holding one detail band named "D", which receives the labels.
class Labels : public ::testing::Test {
protected:
    Labels() { band = report.addBand(BandType::Detail, "D"); }
    Report report;
    Band* band;
};

TEST_F(Labels, AutoSizeKeepsTheAnchoredEdge) {
    // Every alignment starts from the same box spanning x 100..300, so the edge that is kept
    // differs: left keeps 100, right keeps 300 and centre keeps the midpoint 200.
    for (Alignment a : {Alignment::Left, Alignment::Right, Alignment::Center}) {
        Label* l = band->addLabel();
        l->setGeometry(100, 5, 200, 17);
        l->setAlignment(a);
        l->setAutoSize(true);
        l->setText("Total Receitas:");
        // Auto size rounds the measured width and line height up to whole pixels, so the
        // expectations apply std::ceil as well.
        const double w = std::ceil(textWidth(l->font(), "Total Receitas:"));
        EXPECT_DOUBLE_EQ(l->width(), w);
        EXPECT_DOUBLE_EQ(l->top(), 5);
        EXPECT_DOUBLE_EQ(l->height(), std::ceil(lineHeight(l->font())));
        switch (a) {
        case Alignment::Left:
            EXPECT_DOUBLE_EQ(l->left(), 100);
            break;
        case Alignment::Right:
            EXPECT_DOUBLE_EQ(l->left() + l->width(), 300);
            break;
        case Alignment::Center:
            EXPECT_DOUBLE_EQ(l->left() + l->width() / 2, 200);
            break;
        }
    }
}

// With word wrap on, auto size keeps the set width of 120 and grows only the height.
TEST_F(Labels, WordWrapGrowsDownwardAndFontsResize) {
    Label* l = band->addLabel("wrap");
    l->setGeometry(8, 5, 120, 17);
    l->setWordWrap(true);
    l->setAutoSize(true);
    l->setText("uma linha");
    const double one = l->height();
    l->setText("um texto bem mais comprido que quebra em várias linhas dentro da largura");
    EXPECT_DOUBLE_EQ(l->width(), 120);
    // The long text must take at least three lines, and the minus 1 allows for rounding of the
    // one-line height.
    EXPECT_GE(l->height(), 3 * one - 1);
    // Going back to the short text and then raising the font size must resize the label without
    // another setText.
    l->setText("uma linha");
    l->setFontSize(20);
    EXPECT_GT(l->height(), one * 1.5);
}

// Generates one page and checks what reaches its text items: band-relative placement, font
// attributes, background colour, and whether controls are skipped.
TEST_F(Labels, PlaceWithBandAlignmentStyleAndBackground) {
    report.page().leftMargin = 25;
    Label* l = band->addLabel("lbl");
    l->setText("Período:");
    l->setAutoSize(true);
    l->setAlignToBand(AlignToBand::Right);
    l->setColor(Qt::white);
    FontSpec f = l->font();
    f.family = "MS Sans Serif";
    f.italic = true;
    f.underline = true;
    f.strikeOut = true;
    // clNavy read through colorFromInt is RGB (0, 0, 128), the value checked on the item's font
    // below.
    f.color = colorFromInt(colors::clNavy);
    l->setFont(f);
    Label* t = band->addLabel("transparent");
    t->setTransparent(true);
    t->setColor(Qt::red);
    // Hidden and disabled labels produce no text item at all, as the nullptr checks at the end
    // show.
    band->addLabel("hidden")->setVisible(false);
    band->addLabel("off")->setEnabled(false);

    const Document& doc = report.generate();
    const Page& page = doc.pages.at(0);
    const TextItem* item = fixture::firstText(page, "lbl");
    ASSERT_NE(item, nullptr);
    const QRectF band0 = page.bands.at(0).rect;
    EXPECT_NEAR(item->rect.right(), band0.right(), 1e-9);
    EXPECT_EQ(item->text, "Período:");
    EXPECT_EQ(item->font.family, "MS Sans Serif");
    EXPECT_TRUE(item->font.italic && item->font.underline && item->font.strikeOut);
    EXPECT_EQ(item->font.color, QColor(0, 0, 128));
    EXPECT_EQ(item->background, QColor(Qt::white));
    EXPECT_EQ(item->band, 0);
    // A transparent label ends up with an invalid background even though red was set.
    EXPECT_FALSE(fixture::firstText(page, "transparent")->background.isValid());
    EXPECT_EQ(fixture::firstText(page, "hidden"), nullptr);
    EXPECT_EQ(fixture::firstText(page, "off"), nullptr);
}

// Name lookup ignores case, since "QRLSOMA1" finds "qrlSoma1". A typed lookup returns nullptr when
// the control is of another class.
TEST_F(Labels, ControlsAndBandsComeAndGoAtRunTime) {
    Label* l = band->addLabel("qrlSoma1");
    EXPECT_EQ(report.control<Label>("QRLSOMA1"), l);
    EXPECT_EQ(report.control<DataText>("qrlSoma1"), nullptr);
    band->removeControl(l);
    EXPECT_EQ(report.findControl("qrlSoma1"), nullptr);

    Band* child = report.addBand(BandType::Child, "C");
    child->setParentBand(band);
    Band* sd = report.addBand(BandType::SubDetail, "SD");
    sd->setFooterBand(band);
    // Removing a band clears the links other bands hold to it, so the child's parent and the
    // sub-detail's footer both read back nullptr, and generation still yields one page.
    report.removeBand(band);
    EXPECT_EQ(report.findBand("D"), nullptr);
    EXPECT_EQ(child->parentBand(), nullptr);
    EXPECT_EQ(sd->footerBand(), nullptr);
    EXPECT_EQ(report.generate().pageCount(), 1);
}

// Writes BMP, JPG and PNG copies of a 6×4 image, a raw GIF and a non-image file named .bmp, then
// loads each one into a single Image control.
TEST(Images, LoadTheFourFormatsAndRefuseTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char* format : {"BMP", "JPG", "PNG"})
        ASSERT_TRUE(picture.save(dir.filePath(QString("logo.") + format), format));
    // A 1x1 GIF (the reader is there, the writer is not).
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
        0xFF, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    QFile g(dir.filePath("logo.gif"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(reinterpret_cast<const char*>(gif), sizeof gif);
    g.close();
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();

    Report report;
    Band* band = report.addBand(BandType::PageHeader, "PH");
    Image* img = band->addImage("qrimageLogo");
    img->setGeometry(8, 4, 49, 49);
    // Each load replaces the previous picture, so each size check sees only the file just loaded.
    for (const char* name : {"logo.BMP", "logo.JPG", "logo.PNG"}) {
        img->loadFromFile(dir.filePath(name));
        EXPECT_EQ(img->image().size(), QSize(6, 4)) << name;
    }
    img->loadFromFile(dir.filePath("logo.gif"));
    EXPECT_EQ(img->image().size(), QSize(1, 1));
    // A missing file raises EFOpenError, while a file that exists but is not a picture raises
    // EInvalidGraphic.
    EXPECT_THROW(img->loadFromFile(dir.filePath("missing.png")), EFOpenError);
    EXPECT_THROW(img->loadFromFile(dir.filePath("junk.bmp")), EInvalidGraphic);

    const Document& doc = report.generate();
    // The header image is expected as the page's first item. Its rectangle is the control geometry
    // offset by the band's top-left corner, and stretch is on.
    const auto* item = std::get_if<ImageItem>(&doc.pages.at(0).items.at(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rect,
              QRectF(doc.pages[0].bands[0].rect.topLeft() + QPointF(8, 4), QSizeF(49, 49)));
    EXPECT_TRUE(item->stretch);
}

// Four shapes share the box at 10,0 sized 100×40 in a 40-high band. Rectangles and circles become
// RectItems, and lines become LineItems through the box centre.
TEST(Shapes, BecomeRectanglesEllipsesAndLines) {
    Report report;
    Band* band = report.addBand(BandType::Detail, "D");
    band->setHeight(40);
    const ShapeKind kinds[] = {ShapeKind::Rectangle, ShapeKind::Circle, ShapeKind::HorizontalLine,
                               ShapeKind::VerticalLine};
    for (ShapeKind k : kinds) {
        Shape* s = band->addShape();
        s->setKind(k);
        s->setGeometry(10, 0, 100, 40);
        s->setBrushColor(Qt::yellow);
        s->setPenWidth(2);
    }
    const Page& page = report.generate().pages.at(0);
    ASSERT_EQ(page.items.size(), 4u);
    const QPointF o = page.bands[0].rect.topLeft();
    EXPECT_FALSE(std::get<RectItem>(page.items[0]).ellipse);
    EXPECT_EQ(std::get<RectItem>(page.items[0]).fill, QColor(Qt::yellow));
    EXPECT_TRUE(std::get<RectItem>(page.items[1]).ellipse);
    const auto& h = std::get<LineItem>(page.items[2]);
    // The horizontal line runs at mid-height, y = 40 / 2 = 20, from x 10 to 10 + 100 = 110.
    EXPECT_EQ(h.from, o + QPointF(10, 20));
    EXPECT_EQ(h.to, o + QPointF(110, 20));
    EXPECT_DOUBLE_EQ(h.width, 2);
    const auto& v = std::get<LineItem>(page.items[3]);
    // The vertical line runs at mid-width, x = 10 + 100 / 2 = 60, from the top at 0 to the bottom
    // at 40.
    EXPECT_EQ(v.from, o + QPointF(60, 0));
    EXPECT_EQ(v.to, o + QPointF(60, 40));
}

} // namespace
