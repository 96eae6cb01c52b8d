#pragma once

#include "report/document/displaylist.h"
#include "report/expression.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

namespace kovrel::db {
class Dataset;
}

namespace kovrel::report {

class Band;
class Placement;

// Horizontal alignment of a text inside its control.
enum class Alignment { Left, Right, Center };
// Alignment of the whole control to its band (None keeps its left).
enum class AlignToBand { None, Left, Right, Center };

// What decides where a text control's text lands: a copy of it is kept
// for texts that are resolved after the run (the page count).
struct TextLayout {
    QRectF rect; // relative to the band
    FontSpec font;
    Alignment alignment = Alignment::Left;
    AlignToBand alignToBand = AlignToBand::None;
    bool autoSize = false;
    bool wordWrap = false;

    // The control's rectangle for a text: auto-size keeps the anchored
    // edge; align-to-band moves it within a band of the given width.
    QRectF fit(const QString& text) const;
    QRectF placed(const QString& text, double bandWidth) const;
};

// A control printed on a band. Positions and sizes are report pixels (96
// per inch) relative to the band's top-left corner. Owned by its band;
// created and destroyed through the band.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Band* band() const { return band_; }
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    double left() const { return rect_.left(); }
    double top() const { return rect_.top(); }
    double width() const { return rect_.width(); }
    double height() const { return rect_.height(); }
    const QRectF& geometry() const { return rect_; }
    void setLeft(double left);
    void setTop(double top);
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setGeometry(double left, double top, double width, double height);

    // A control prints only when it is both enabled and visible.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Copies what the control shows now into the page (generator only).
    virtual void place(Placement& placement) const = 0;

protected:
    Control(Band* band, QString name, QRectF rect);
    void setRectRaw(const QRectF& rect) { rect_ = rect; }

private:
    Band* band_;
    QString name_;
    QRectF rect_;
    bool enabled_ = true;
    bool visible_ = true;
};

// A control that prints one text: the common part of labels, data texts,
// expressions and system data.
class TextControl : public Control {
public:
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);
    void setFontName(const QString& family);
    void setFontSize(double pointSize);
    void setFontColor(const QColor& color);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikeOut(bool on);

    // Background; an invalid colour (the default) shows the band's.
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    bool transparent() const { return transparent_; }
    void setTransparent(bool on) { transparent_ = on; }

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    AlignToBand alignToBand() const { return alignToBand_; }
    void setAlignToBand(AlignToBand align) { alignToBand_ = align; }

    // Auto-size: the control takes the size of its text, keeping the edge
    // its alignment anchors (left, right or centre). With word wrap the
    // width stays and the height follows the wrapped lines.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

    void setWidth(double width) override;

    // The text the control prints on the current record and page (for
    // system data the page is known only at placement).
    virtual QString displayText(const Placement* placement) const = 0;

    void place(Placement& placement) const override;

    // The layout of this control as it stands.
    TextLayout layout() const;
    // The text item this control places for a text, on the placement's page.
    TextItem makeItem(const QString& text, const Placement& placement) const;

protected:
    TextControl(Band* band, QString name, QRectF rect, FontSpec font);
    // Re-fits the size to a known text (labels refit at once, so a handler
    // reads the new height right after setting a text).
    void refit(const QString& text);
    virtual void contentChanged() {}

private:
    FontSpec font_;
    QColor color_;
    bool transparent_ = false;
    Alignment alignment_ = Alignment::Left;
    AlignToBand alignToBand_ = AlignToBand::None;
    bool autoSize_ = false;
    bool wordWrap_ = false;
};

// A fixed text.
class Label : public TextControl {
public:
    Label(Band* band, QString name, FontSpec font);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    QString displayText(const Placement* placement) const override;

protected:
    void contentChanged() override { refit(text_); }

private:
    QString text_;
};

// A field of a dataset, shown through the field's display format (its
// display text) and clipped to the control.
class DataText : public TextControl {
public:
    DataText(Band* band, QString name, FontSpec font);
    db::Dataset* dataset() const { return dataset_; }
    void setDataset(db::Dataset* dataset) { dataset_ = dataset; }
    const QString& dataField() const { return field_; }
    void setDataField(const QString& field) { field_ = field; }
    // '' when the dataset is missing, closed or past its end; a field the
    // dataset does not have raises.
    QString displayText(const Placement* placement) const override;

private:
    db::Dataset* dataset_ = nullptr;
    QString field_;
};

// The value of an expression on the current records.
class ExpressionText : public TextControl {
public:
    ExpressionText(Band* band, QString name, FontSpec font);
    const QString& expression() const { return expression_; }
    void setExpression(const QString& expression) { expression_ = expression; }
    // Needs the placement (the report's datasets); '' without it.
    QString displayText(const Placement* placement) const override;

private:
    QString expression_;
    mutable Expression parsed_; // the last expression parsed, reused while unchanged
};

enum class SystemDataKind { Date, Time, DateTime, PageNumber, PageCount };

// Print date, time or page number, after a prefix text.
class SystemData : public TextControl {
public:
    SystemData(Band* band, QString name, FontSpec font);
    SystemDataKind kind() const { return kind_; }
    void setKind(SystemDataKind kind) { kind_ = kind; }
    // The prefix ("Página: ").
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    // Date as DateToStr, time as the long time format, the page numbers as
    // integers; the page count is resolved once the run has ended.
    QString displayText(const Placement* placement) const override;
    void place(Placement& placement) const override;

private:
    SystemDataKind kind_ = SystemDataKind::Date;
    QString text_;
};

// A picture, loaded from a file (BMP, JPEG, GIF, PNG) and drawn stretched
// to the control (or at its own size, clipped).
class Image : public Control {
public:
    Image(Band* band, QString name);
    // Raises EFOpenError for a file that does not exist and
    // EInvalidGraphic for one that is not a picture.
    void loadFromFile(const QString& path);
    const QImage& image() const { return image_; }
    void setImage(const QImage& image) { image_ = image; }
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }
    void place(Placement& placement) const override;

private:
    QImage image_;
    bool stretch_ = true;
};

enum class ShapeKind { Rectangle, Circle, HorizontalLine, VerticalLine };

// A rectangle, an ellipse or a line across the middle of the control.
class Shape : public Control {
public:
    Shape(Band* band, QString name);
    ShapeKind kind() const { return kind_; }
    void setKind(ShapeKind kind) { kind_ = kind; }
    const QColor& penColor() const { return penColor_; }
    void setPenColor(const QColor& color) { penColor_ = color; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double width) { penWidth_ = width; }
    // Fill of rectangles and ellipses; invalid: not filled.
    const QColor& brushColor() const { return brushColor_; }
    void setBrushColor(const QColor& color) { brushColor_ = color; }
    void place(Placement& placement) const override;

private:
    ShapeKind kind_ = ShapeKind::Rectangle;
    QColor penColor_ = Qt::black;
    double penWidth_ = 1.0;
    QColor brushColor_;
};

} // namespace kovrel::report
