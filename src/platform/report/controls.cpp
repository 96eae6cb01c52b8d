/*
 * Turns a band's controls into page primitives. Control keeps a band-relative rectangle;
 * TextControl copies its state into a TextLayout, whose fit and placed compute the text's
 * rectangle. makeItem then shifts that rectangle by the band's top-left into page coordinates, and
 * place adds the item to the Placement. Setters that change the text's measured size call
 * contentChanged, which Label overrides to refit at once. SystemData's page count is written into
 * the document after the run through a deferred closure, while Image and Shape add image,
 * rectangle or line items.
 */
#include "report/controls.h"

#include "db/dataset.h"
#include "report/document/errors.h"
#include "report/metrics.h"
#include "report/placement.h"
#include "text/format.h"

#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace kovrel::report {

// ---------------------------------------------------------------- Control

Control::Control(Band* band, QString name, QRectF rect)
    : band_(band), name_(std::move(name)), rect_(rect) {}

Control::~Control() = default;

void Control::setLeft(double left) {
    rect_.moveLeft(left);
}

void Control::setTop(double top) {
    rect_.moveTop(top);
}

void Control::setWidth(double width) {
    rect_.setWidth(width);
}

void Control::setHeight(double height) {
    rect_.setHeight(height);
}

void Control::setGeometry(double left, double top, double width, double height) {
    // Starts from a zero-size rectangle and goes through the virtual setWidth and setHeight, so
    // TextControl's override runs and a word-wrapped control refits to the new width.
    rect_ = QRectF(left, top, 0, 0);
    setWidth(width);
    setHeight(height);
}

// ------------------------------------------------------------- TextLayout

QRectF TextLayout::fit(const QString& text) const {
    // Without auto-size the stored rectangle is used as it is, whatever the text.
    if (!autoSize)
        return rect;
    QRectF r = rect;
    // Word wrap keeps the width and takes the height of the text measured at that width, rounded
    // up.
    if (wordWrap) {
        r.setHeight(std::ceil(textSize(font, text, rect.width()).height()));
        return r;
    }
    // Unwrapped text takes both its width and its height, rounded up to whole pixels.
    const QSizeF s = textSize(font, text);
    const double w = std::ceil(s.width());
    r.setHeight(std::ceil(s.height()));
    switch (alignment) {
    case Alignment::Left:
        r.setWidth(w);
        break;
    // setLeft stretches the rectangle to keep its right edge, then setWidth trims it: with left
    // 100 and width 65 (right 165), a 40-wide text gives left 125, width 40, right still 165.
    case Alignment::Right:
        r.setLeft(rect.right() - w);
        r.setWidth(w);
        break;
    // The centre stays put: with centre x 132.5 and w 40, the left edge becomes 112.5.
    case Alignment::Center:
        r.setLeft(rect.center().x() - w / 2);
        r.setWidth(w);
        break;
    }
    return r;
}

// Fits first, then moves only the left edge; the fitted width is kept. In a 700-wide band a
// 40-wide text goes to left 660 for Right and to left 330 for Center.
QRectF TextLayout::placed(const QString& text, double bandWidth) const {
    QRectF r = fit(text);
    switch (alignToBand) {
    case AlignToBand::None:
        break;
    case AlignToBand::Left:
        r.moveLeft(0);
        break;
    case AlignToBand::Right:
        r.moveLeft(bandWidth - r.width());
        break;
    case AlignToBand::Center:
        r.moveLeft((bandWidth - r.width()) / 2);
        break;
    }
    return r;
}

namespace {

// The vertical alignment is always top; Left falls through to the default return.
Qt::Alignment qtAlignment(Alignment a) {
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

// ------------------------------------------------------------ TextControl

TextControl::TextControl(Band* band, QString name, QRectF rect, FontSpec font)
    : Control(band, std::move(name), rect), font_(std::move(font)) {}

// Only the setters that change the text's measured size call contentChanged; colour, underline,
// strike-out and alignment leave an auto-sized rectangle as it is.
void TextControl::setFont(const FontSpec& font) {
    font_ = font;
    contentChanged();
}

void TextControl::setFontName(const QString& family) {
    font_.family = family;
    contentChanged();
}

void TextControl::setFontSize(double pointSize) {
    font_.pointSize = pointSize;
    contentChanged();
}

void TextControl::setFontColor(const QColor& color) {
    font_.color = color;
}

void TextControl::setBold(bool on) {
    font_.bold = on;
    contentChanged();
}

void TextControl::setItalic(bool on) {
    font_.italic = on;
    contentChanged();
}

void TextControl::setUnderline(bool on) {
    font_.underline = on;
}

void TextControl::setStrikeOut(bool on) {
    font_.strikeOut = on;
}

void TextControl::setAlignment(Alignment alignment) {
    alignment_ = alignment;
}

void TextControl::setAutoSize(bool on) {
    autoSize_ = on;
    contentChanged();
}

void TextControl::setWordWrap(bool on) {
    wordWrap_ = on;
    contentChanged();
}

// The wrapped height depends on the width, so a width change refits only under word wrap.
void TextControl::setWidth(double width) {
    Control::setWidth(width);
    if (wordWrap_)
        contentChanged();
}

TextLayout TextControl::layout() const {
    return {geometry(), font_, alignment_, alignToBand_, autoSize_, wordWrap_};
}

// Writes through setRectRaw rather than setWidth; the override would call contentChanged again,
// and for a Label that calls refit, without end.
void TextControl::refit(const QString& text) {
    if (autoSize_)
        setRectRaw(layout().fit(text));
}

// The layout is band-relative: it is placed against the band's width, then translated by the
// band's top-left corner onto the page.
TextItem TextControl::makeItem(const QString& text, const Placement& placement) const {
    TextItem item;
    item.rect = layout()
                    .placed(text, placement.bandRect().width())
                    .translated(placement.bandRect().topLeft());
    item.text = text;
    item.font = font_;
    item.alignment = qtAlignment(alignment_);
    item.wordWrap = wordWrap_;
    // A transparent control leaves the background invalid; an opaque one passes on color_, which
    // is also invalid unless set.
    if (!transparent_)
        item.background = color_;
    item.band = placement.bandIndex();
    item.name = name();
    return item;
}

void TextControl::place(Placement& placement) const {
    placement.add(makeItem(displayText(&placement), placement));
}

// ------------------------------------------------------------------ Label

Label::Label(Band* band, QString name, FontSpec font)
    : TextControl(band, std::move(name), QRectF(0, 0, 65, 17), std::move(font)) {}

void Label::setText(const QString& text) {
    text_ = text;
    refit(text_);
}

QString Label::displayText(const Placement*) const {
    return text_;
}

// --------------------------------------------------------------- DataText

DataText::DataText(Band* band, QString name, FontSpec font)
    : TextControl(band, std::move(name), QRectF(0, 0, 65, 17), std::move(font)) {}

QString DataText::displayText(const Placement*) const {
    // Empty when no dataset or field is set; the field is looked up only on an active dataset, and
    // an empty dataset also gives an empty text.
    if (!dataset_ || field_.isEmpty())
        return {};
    const db::Field* f = dataset_->active() ? dataset_->fieldByName(field_) : nullptr;
    if (!f || dataset_->isEmpty())
        return {};
    return f->displayText();
}

// --------------------------------------------------------- ExpressionText

ExpressionText::ExpressionText(Band* band, QString name, FontSpec font)
    : TextControl(band, std::move(name), QRectF(0, 0, 65, 17), std::move(font)) {}

QString ExpressionText::displayText(const Placement* placement) const {
    if (!placement)
        return {};
    // parsed_ is reparsed only when the expression text has changed since the last call.
    if (parsed_.text() != expression_)
        parsed_ = Expression(expression_);
    return expressionValueText(parsed_.evaluate(placement->datasets()));
}

// ------------------------------------------------------------- SystemData

SystemData::SystemData(Band* band, QString name, FontSpec font)
    : TextControl(band, std::move(name), QRectF(0, 0, 65, 17), std::move(font)) {}

QString SystemData::displayText(const Placement* placement) const {
    // Without a placement only the prefix is known.
    if (!placement)
        return text_;
    const QDateTime& now = placement->printTime();
    switch (kind_) {
    case SystemDataKind::Date:
        return text_ + text::dateToStr(now.date());
    case SystemDataKind::Time:
        return text_ + text::formatDateTime(text::formatSettings().longTimeFormat, now);
    case SystemDataKind::DateTime:
        return text_ + text::dateTimeToStr(now);
    case SystemDataKind::PageNumber:
        return text_ + QString::number(placement->pageNumber());
    case SystemDataKind::PageCount:
        // Here the page count gives the prefix alone; place writes the number in later.
        break; // known once the run has ended
    }
    return text_;
}

void SystemData::place(Placement& placement) const {
    if (kind_ != SystemDataKind::PageCount) {
        TextControl::place(placement);
        return;
    }
    // The page count is known only when the run ends: keep what decides
    // the text's place, and write the item then.
    const size_t item = placement.add(makeItem(text_, placement));
    const int page = placement.pageIndex();
    const QRectF band = placement.bandRect();
    const TextLayout layout = this->layout();
    const QString prefix = text_;
    placement.defer([=](Document& document) {
        // Once the number is appended the text is longer, so the rectangle is recomputed from the
        // copied layout and band rather than kept from the first placement.
        auto& t = std::get<TextItem>(document.pages[static_cast<size_t>(page)].items[item]);
        t.text = prefix + QString::number(document.pageCount());
        t.rect = layout.placed(t.text, band.width()).translated(band.topLeft());
    });
}

// ------------------------------------------------------------------ Image

Image::Image(Band* band, QString name) : Control(band, std::move(name), QRectF(0, 0, 105, 105)) {}

void Image::loadFromFile(const QString& path) {
    const QFileInfo info(path);
    // Checking the file first makes a missing or unreadable file raise EFOpenError, not
    // EInvalidGraphic.
    if (!info.isFile() || !info.isReadable())
        throw EFOpenError(QStringLiteral("Não foi possível abrir o arquivo \"%1\"").arg(path));
    QImageReader reader(path);
    // The format comes from the file's bytes, not from its extension.
    reader.setDecideFormatFromContent(true);
    QImage loaded = reader.read();
    if (loaded.isNull())
        throw EInvalidGraphic(QStringLiteral("O arquivo \"%1\" não é uma imagem válida: %2")
                                  .arg(path, reader.errorString()));
    // image_ is replaced only after a successful read; a failed load keeps the previous picture.
    image_ = std::move(loaded);
}

void Image::place(Placement& placement) const {
    // A control with no picture places nothing.
    if (image_.isNull())
        return;
    ImageItem item;
    item.rect = geometry().translated(placement.bandRect().topLeft());
    item.image = image_;
    item.stretch = stretch_;
    placement.add(std::move(item));
}

// ------------------------------------------------------------------ Shape

Shape::Shape(Band* band, QString name) : Control(band, std::move(name), QRectF(0, 0, 65, 65)) {}

void Shape::place(Placement& placement) const {
    // Lines run through the middle of the control: for a rectangle with top 10 and height 65, a
    // horizontal line is drawn at y 42.5 from its left edge to its right edge.
    const QRectF r = geometry().translated(placement.bandRect().topLeft());
    switch (kind_) {
    case ShapeKind::Rectangle:
    case ShapeKind::Circle: {
        RectItem item;
        item.rect = r;
        item.fill = brushColor_;
        item.border = penColor_;
        item.borderWidth = penWidth_;
        // Rectangles and circles share RectItem; only this flag tells them apart.
        item.ellipse = kind_ == ShapeKind::Circle;
        placement.add(item);
        break;
    }
    case ShapeKind::HorizontalLine: {
        const double y = r.center().y();
        placement.add(LineItem{{r.left(), y}, {r.right(), y}, penColor_, penWidth_, Qt::SolidLine});
        break;
    }
    case ShapeKind::VerticalLine: {
        const double x = r.center().x();
        placement.add(LineItem{{x, r.top()}, {x, r.bottom()}, penColor_, penWidth_, Qt::SolidLine});
        break;
    }
    }
}

} // namespace kovrel::report
