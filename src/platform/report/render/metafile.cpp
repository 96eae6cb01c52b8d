/*
 * Records a report page as an enhanced metafile (EMF) or a placeable 16-bit metafile (WMF), one
 * file per page. Recorder walks a page's primitives in order and converts report pixels to the
 * format's logical units. It remembers the selected pen, brush, font and text colour, so the
 * format only emits records when one changes. EmfFormat and WmfFormat append little-endian records
 * to a buffer, patching each record's size when the next begins. They prepend their file header in
 * finish(), which must be the last call on them.
 */
#include "report/render/metafile.h"

#include "report/render/bmp.h"
#include "report/render/errors.h"
#include "report/render/outputfile.h"
#include "report/render/pageimages.h"
#include "report/render/painter.h"
#include "report/render/textlayout.h"
#include "text/cp1252.h"

#include <QIODevice>
#include <QtEndian>
#include <cmath>
#include <optional>

namespace kovrel::report {

namespace {

// GDI constants of the two record formats.
constexpr quint32 kTransparent = 1;
constexpr quint32 kBaselineAlign = 24; // TA_BASELINE | TA_LEFT | TA_NOUPDATECP
constexpr quint32 kClipped = 0x4;      // ETO_CLIPPED
constexpr quint32 kOpaque = 0x2;       // ETO_OPAQUE
constexpr quint32 kSrcCopy = 0x00CC0020;
constexpr quint32 kNullPen = 5;   // PS_NULL
constexpr quint32 kNullBrush = 1; // BS_NULL

// A growing byte buffer; every multi-byte value is written least significant byte first, as both
// formats require.
class Bytes {
public:
    void u8(quint8 v) { data_.append(static_cast<char>(v)); }
    void u16(quint16 v) { put(v); }
    void i16(qint16 v) { put(v); }
    void u32(quint32 v) { put(v); }
    void i32(qint32 v) { put(v); }
    void f32(float v) { put(v); }
    void raw(const QByteArray& bytes) { data_ += bytes; }
    void zeros(qsizetype count) { data_.append(count, '\0'); }
    // Appends zero bytes until the size is a whole multiple, for example from 13 bytes to 16 with
    // multiple 4.
    void padTo(qsizetype multiple) {
        while (data_.size() % multiple)
            data_.append('\0');
    }
    qsizetype size() const { return data_.size(); }
    // Non-const access lets the formats patch record sizes in place after the record's body is
    // written.
    QByteArray& data() { return data_; }

private:
    template <typename T> void put(T v) {
        char bytes[sizeof(T)];
        qToLittleEndian(v, bytes);
        data_.append(bytes, sizeof(T));
    }
    QByteArray data_;
};

// GDI COLORREF layout with red in the low byte: pure red is 0x0000FF and pure blue 0xFF0000. Alpha
// is dropped.
quint32 colorRef(const QColor& color) {
    return static_cast<quint32>(color.red()) | static_cast<quint32>(color.green()) << 8 |
           static_cast<quint32>(color.blue()) << 16;
}

// Each Qt dash style maps to the GDI pen style of the same name. Solid, custom and any other style
// become solid (0).
quint32 penStyle(Qt::PenStyle style) {
    switch (style) {
    case Qt::NoPen:
        return kNullPen;
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    default:
        return 0;
    }
}

// The pen, brush and font keys hold exactly what the records write, so equality decides whether a
// new object must be created.
struct PenKey {
    quint32 style;
    qint32 width;
    quint32 color;
    bool operator==(const PenKey&) const = default;
};

struct BrushKey {
    quint32 style;
    quint32 color;
    bool operator==(const BrushKey&) const = default;
};

struct FontKey {
    qint32 height;
    bool bold, italic, underline, strikeOut;
    QString face;
    bool operator==(const FontKey&) const = default;
};

// What both formats share: the walk over a page's primitives, the
// conversion to logical units, and the objects selected, recreated only
// when they change. `Format` writes the records.
template <typename Format> class Recorder {
public:
    explicit Recorder(Format& format) : format_(format) {}

    // Background mode and text alignment are set once per page, before any item. Text then draws
    // without filling behind it and is placed by its baseline point.
    void record(const Page& page) {
        format_.setBkMode(kTransparent);
        format_.setTextAlign(kBaselineAlign);
        for (const Primitive& primitive : page.items)
            std::visit([this](const auto& item) { draw(item); }, primitive);
    }

private:
    // Example, at 96 report pixels an inch: WMF has 15 twips a pixel, so 10.4 px becomes 156; EMF
    // has about 10.58 units a pixel.
    qint32 unit(double pixels) const {
        return static_cast<qint32>(std::lround(pixels * Format::kUnitsPerPixel));
    }
    // QRectF's right and bottom are left + width and top + height, so each corner is rounded on
    // its own rather than rounding the size.
    QRect box(const QRectF& rect) const {
        return QRect(QPoint(unit(rect.left()), unit(rect.top())),
                     QPoint(unit(rect.right()), unit(rect.bottom())));
    }

    void pen(const QColor& color, double width, Qt::PenStyle style) {
        // An invalid colour means no outline: the null pen with zero width and colour. Visible
        // pens are at least one unit wide, so a width of 0 still draws a hairline.
        const PenKey key = color.isValid()
                               ? PenKey{penStyle(style), std::max(1, unit(width)), colorRef(color)}
                               : PenKey{kNullPen, 0, 0};
        if (pen_ != key) {
            format_.selectPen(key);
            pen_ = key;
        }
    }

    void brush(const QColor& color) {
        // Style 0 is a solid brush. An invalid fill gives the null brush, which leaves shapes
        // hollow.
        const BrushKey key =
            color.isValid() ? BrushKey{0, colorRef(color)} : BrushKey{kNullBrush, 0};
        if (brush_ != key) {
            format_.selectBrush(key);
            brush_ = key;
        }
    }

    void font(const FontSpec& fontSpec) {
        // A negative height asks for the character height rather than the cell height. Example at
        // 96 pixels an inch: 12 pt is 16 px, which is 240 twips in WMF.
        const FontKey key{-unit(fontSpec.pointSize * kPixelsPerInch / 72.0),
                          fontSpec.bold,
                          fontSpec.italic,
                          fontSpec.underline,
                          fontSpec.strikeOut,
                          fontSpec.family};
        if (font_ != key) {
            format_.selectFont(key);
            font_ = key;
        }
    }

    void textColor(const QColor& color) {
        // textColor_ starts empty, so the first text on a page always sets the colour.
        if (textColor_ != colorRef(color)) {
            textColor_ = colorRef(color);
            format_.setTextColor(*textColor_);
        }
    }

    void draw(const TextItem& item) {
        const QRect clip = box(item.rect);
        // An opaque ExtTextOut with no string fills the clip rectangle with the background colour.
        // This happens even when the text is empty.
        if (item.background.isValid()) {
            format_.setBkColor(colorRef(item.background));
            format_.textOut(clip.topLeft(), clip, kOpaque, QString(), {});
        }
        if (item.text.isEmpty())
            return;
        font(item.font);
        textColor(item.font.color);
        // layoutText breaks and positions the lines; each is drawn from its baseline point and
        // clipped to the item's box.
        for (const TextLine& line : layoutText(item)) {
            if (line.text.isEmpty())
                continue;
            // Character advances in whole units, rounded on the running
            // position so that the line does not drift.
            std::vector<qint32> advances;
            // Example in WMF units: ends at 7.25, 14.5 and 21.75 px become 109, 218 and 326,
            // giving advances of 109, 109 and 108. The last glyph thus ends where the layout put
            // it.
            qint32 previous = 0;
            for (const double end : line.ends) {
                const qint32 at = unit(end);
                advances.push_back(at - previous);
                previous = at;
            }
            format_.textOut(QPoint(unit(line.baseline.x()), unit(line.baseline.y())), clip,
                            kClipped, line.text, advances);
        }
    }

    void draw(const LineItem& item) {
        // The width is passed in pixels; pen() converts it and applies the one-unit minimum.
        pen(item.color, item.width, item.style);
        format_.line(QPoint(unit(item.from.x()), unit(item.from.y())),
                     QPoint(unit(item.to.x()), unit(item.to.y())));
    }

    void draw(const RectItem& item) {
        // A border with an invalid colour records the null pen, and so does the NoPen style
        // through penStyle.
        pen(item.border.isValid() ? item.border : QColor(), item.borderWidth, item.borderStyle);
        brush(item.fill);
        // With both a null pen and a null brush the shape record is still written but paints
        // nothing.
        format_.shape(box(item.rect), item.ellipse);
    }

    void draw(const ImageItem& item) {
        if (item.image.isNull())
            return;
        // The clip is saved and restored around the image so that narrowing it to the item's box
        // does not affect later items.
        format_.saveDC();
        format_.intersectClip(box(item.rect));
        // The target rectangle may extend past the item's box; the clip cuts away what lies
        // outside it.
        format_.image(box(imageTarget(item)), item.image);
        format_.restoreDC();
    }

    Format& format_;
    std::optional<PenKey> pen_;
    std::optional<BrushKey> brush_;
    std::optional<FontKey> font_;
    std::optional<quint32> textColor_;
};

// ---- Enhanced metafile: 32-bit records; the reference device is a
// 1000 mm square at 40 pixels a millimetre, so logical units are 1/40 mm.
class EmfFormat {
public:
    // Logical units per report pixel: 40 units a millimetre times 25.4 mm an inch, divided by the
    // report's pixels an inch.
    static constexpr double kUnitsPerPixel = 40.0 * 25.4 / kPixelsPerInch;
    static constexpr qint32 kPixelsPerMm = 40;

    enum : quint32 {
        Header = 1,
        Eof = 14,
        SetBkMode = 18,
        SetTextAlign = 22,
        SetTextColor = 24,
        SetBkColor = 25,
        IntersectClipRect = 30,
        SaveDC = 33,
        RestoreDC = 34,
        SelectObject = 37,
        CreatePen = 38,
        CreateBrushIndirect = 39,
        DeleteObject = 40,
        Ellipse = 42,
        Rectangle = 43,
        MoveToEx = 27,
        LineTo = 54,
        StretchDIBits = 81,
        ExtCreateFontIndirectW = 82,
        ExtTextOutW = 84,
    };
    // Object slots: one pen, one brush, one font at a time.
    enum : quint32 { PenSlot = 1, BrushSlot = 2, FontSlot = 3, Slots = 4 };
    // Stock object handles have the high bit set; selecting one releases a slot's object before it
    // is deleted.
    static constexpr quint32 kStockWhiteBrush = 0x80000000;
    static constexpr quint32 kStockBlackPen = 0x80000007;
    static constexpr quint32 kStockSystemFont = 0x8000000D;

    // The page size is kept in logical units for the header's bounds and in millimetres for its
    // frame.
    explicit EmfFormat(const Page& page)
        : width_(unit(page.size.width())), height_(unit(page.size.height())),
          frameMm_(pixelsToMm(page.size.width()), pixelsToMm(page.size.height())) {}

    static qint32 unit(double pixels) {
        return static_cast<qint32>(std::lround(pixels * kUnitsPerPixel));
    }

    void setBkMode(quint32 mode) { simple(SetBkMode, mode); }
    void setTextAlign(quint32 align) { simple(SetTextAlign, align); }
    void setTextColor(quint32 color) { simple(SetTextColor, color); }
    void setBkColor(quint32 color) { simple(SetBkColor, color); }
    void saveDC() { begin(SaveDC); }
    void restoreDC() {
        begin(RestoreDC);
        // -1 restores the most recently saved state.
        out_.i32(-1);
    }
    void intersectClip(const QRect& r) {
        begin(IntersectClipRect);
        rect(r);
    }

    void selectPen(const PenKey& key) {
        // Any earlier pen in handle 1 is deselected and deleted before the new one takes that
        // handle, so only one pen object exists at a time.
        replace(PenSlot, kStockBlackPen, penMade_);
        begin(CreatePen);
        out_.u32(PenSlot);
        out_.u32(key.style);
        out_.i32(key.width);
        // The pen width is a point whose y is unused, hence the zero.
        out_.i32(0);
        out_.u32(key.color);
        select(PenSlot);
        penMade_ = true;
    }

    void selectBrush(const BrushKey& key) {
        replace(BrushSlot, kStockWhiteBrush, brushMade_);
        begin(CreateBrushIndirect);
        out_.u32(BrushSlot);
        out_.u32(key.style);
        out_.u32(key.color);
        out_.u32(0); // hatch
        select(BrushSlot);
        brushMade_ = true;
    }

    void selectFont(const FontKey& key) {
        replace(FontSlot, kStockSystemFont, fontMade_);
        begin(ExtCreateFontIndirectW);
        out_.u32(FontSlot);
        out_.i32(key.height);
        out_.i32(0); // width
        out_.i32(0); // escapement
        out_.i32(0); // orientation
        out_.i32(key.bold ? 700 : 400);
        out_.u8(key.italic);
        out_.u8(key.underline);
        out_.u8(key.strikeOut);
        out_.u8(0); // ANSI_CHARSET
        out_.u8(0); // default precision
        out_.u8(0); // default clipping
        out_.u8(0); // default quality
        out_.u8(0); // default pitch and family
        // The face field holds 32 UTF-16 units including the terminator, so names are cut to 31
        // units and zero-filled.
        const QString face = key.face.left(31);
        for (int i = 0; i < 32; ++i)
            out_.u16(i < face.size() ? face.at(i).unicode() : 0);
        // The LOGFONT part written so far is 92 bytes (five 32-bit fields, eight bytes and the
        // 64-byte face), padded here to a 320-byte font body.
        out_.zeros(320 - 92); // full name, style, version, ..., panose: unused
        select(FontSlot);
        fontMade_ = true;
    }

    // Lines are drawn from the current position, so each segment is a move followed by a draw.
    void line(const QPoint& from, const QPoint& to) {
        begin(MoveToEx);
        out_.i32(from.x());
        out_.i32(from.y());
        begin(LineTo);
        out_.i32(to.x());
        out_.i32(to.y());
    }

    void shape(const QRect& r, bool ellipse) {
        begin(ellipse ? Ellipse : Rectangle);
        rect(r);
    }

    void textOut(const QPoint& at, const QRect& clip, quint32 options, const QString& text,
                 const std::vector<qint32>& advances) {
        const auto count = static_cast<quint32>(text.size());
        // The string's offset from the record start is 76: 8 bytes of header, 16 of bounds, 4 for
        // the mode, 8 for the scales and the text structure's 40 fixed bytes.
        const quint32 stringOffset = 76;
        // UTF-16 bytes rounded up to four, so 5 characters take 10 bytes padded to 12 and the
        // advances start at offset 88.
        const quint32 stringBytes = (count * 2 + 3) & ~3u;
        begin(ExtTextOutW);
        rect(clip);  // bounds
        out_.u32(1); // GM_COMPATIBLE
        out_.f32(0.0f);
        out_.f32(0.0f);
        out_.i32(at.x());
        out_.i32(at.y());
        out_.u32(count);
        out_.u32(stringOffset);
        out_.u32(options);
        rect(clip);
        // No string means no advances; the background fill passes a count of zero and an offset of
        // zero.
        out_.u32(count ? stringOffset + stringBytes : 0);
        for (const QChar c : text)
            out_.u16(c.unicode());
        out_.padTo(4);
        for (const qint32 advance : advances)
            out_.i32(advance);
    }

    void image(const QRect& target, const QImage& image) {
        // Offsets count from the record start. The 80 fixed bytes come first, then the bitmap info
        // header, then the pixels, in the order they are appended.
        const QByteArray info = dibInfoHeader(image);
        const QByteArray pixels = dibPixels(image);
        begin(StretchDIBits);
        rect(target);
        out_.i32(target.left());
        out_.i32(target.top());
        // The whole source bitmap, from its origin at full size, is stretched onto the target.
        out_.i32(0);
        out_.i32(0);
        out_.i32(image.width());
        out_.i32(image.height());
        out_.u32(80);
        out_.u32(static_cast<quint32>(info.size()));
        out_.u32(static_cast<quint32>(80 + info.size()));
        out_.u32(static_cast<quint32>(pixels.size()));
        out_.u32(0); // DIB_RGB_COLORS
        out_.u32(kSrcCopy);
        out_.i32(target.width());
        out_.i32(target.height());
        out_.raw(info);
        out_.raw(pixels);
    }

    QByteArray finish() {
        begin(Eof);
        out_.u32(0);  // no palette entries
        out_.u32(16); // where they would be
        out_.u32(20); // this record's size, repeated
        // Patches the Eof record's size. The header is built only now because it needs the total
        // byte count and the record count.
        close();

        Bytes header;
        header.u32(Header);
        // The 108-byte header record comes first in the file.
        header.u32(108);
        // Bounds in device units, frame in 0.01 mm, both the whole page
        // and inclusive.
        header.i32(0);
        header.i32(0);
        // The bounds are inclusive: a page 8000 units wide spans 0 to 7999.
        header.i32(width_ - 1);
        header.i32(height_ - 1);
        header.i32(0);
        header.i32(0);
        // Example: a page 210 mm wide gives a frame right edge of 20999.
        header.i32(static_cast<qint32>(std::lround(frameMm_.width() * 100)) - 1);
        header.i32(static_cast<qint32>(std::lround(frameMm_.height() * 100)) - 1);
        header.u32(0x464D4520); // " EMF"
        header.u32(0x10000);
        // Total file size: this header plus every record written.
        header.u32(static_cast<quint32>(108 + out_.size()));
        // The count includes the header record itself.
        header.u32(records_ + 1);
        // Handle-table size: the three fixed slots plus the reserved index 0.
        header.u16(Slots);
        header.u16(0);
        header.u32(0); // no description
        header.u32(0);
        header.u32(0); // no palette
        // The reference device in pixels, then in millimetres: 1000 mm at 40 pixels a millimetre
        // is 40000 pixels, matching the logical unit.
        header.i32(1000 * kPixelsPerMm);
        header.i32(1000 * kPixelsPerMm);
        header.i32(1000);
        header.i32(1000);
        header.u32(0); // no pixel format
        header.u32(0);
        header.u32(0); // not OpenGL
        // The same reference size again, in micrometres.
        header.i32(1000 * 1000);
        header.i32(1000 * 1000);
        return header.data() + out_.data();
    }

private:
    void close() {
        // Each record's size is its second 32-bit word. It is patched when the next record begins
        // or when finish closes the last one, so records must be written strictly one after
        // another.
        if (recordStart_ >= 0)
            qToLittleEndian(static_cast<quint32>(out_.size() - recordStart_),
                            out_.data().data() + recordStart_ + 4);
        recordStart_ = -1;
    }
    void begin(quint32 type) {
        close();
        recordStart_ = out_.size();
        out_.u32(type);
        out_.u32(0); // size, set when the record closes
        // Every record begun is counted for the header's record count.
        ++records_;
    }
    void simple(quint32 type, quint32 value) {
        begin(type);
        out_.u32(value);
    }
    // Left, top, right and bottom, in that order.
    void rect(const QRect& r) {
        out_.i32(r.left());
        out_.i32(r.top());
        out_.i32(r.right());
        out_.i32(r.bottom());
    }
    void select(quint32 object) {
        begin(SelectObject);
        out_.u32(object);
    }
    // Frees a slot before it is made again: a stock object takes its place.
    void replace(quint32 slot, quint32 stock, bool made) {
        // The first object of each kind has nothing to free.
        if (!made)
            return;
        select(stock);
        begin(DeleteObject);
        out_.u32(slot);
    }

    Bytes out_;
    qsizetype recordStart_ = -1;
    quint32 records_ = 0;
    qint32 width_;
    qint32 height_;
    QSizeF frameMm_;
    bool penMade_ = false;
    bool brushMade_ = false;
    bool fontMade_ = false;
};

// ---- Placeable Windows metafile: 16-bit records in twips (1440 an inch).
class WmfFormat {
public:
    // Twips per report pixel: 15 at 96 pixels an inch.
    static constexpr double kUnitsPerPixel = 1440.0 / kPixelsPerInch;

    enum : quint16 {
        Eof = 0x0000,
        SaveDC = 0x001E,
        SetBkMode = 0x0102,
        SetMapMode = 0x0103,
        RestoreDC = 0x0127,
        SelectObject = 0x012D,
        SetTextAlign = 0x012E,
        DeleteObject = 0x01F0,
        SetBkColor = 0x0201,
        SetTextColor = 0x0209,
        SetWindowOrg = 0x020B,
        SetWindowExt = 0x020C,
        LineTo = 0x0213,
        MoveTo = 0x0214,
        CreatePenIndirect = 0x02FA,
        CreateFontIndirect = 0x02FB,
        CreateBrushIndirect = 0x02FC,
        IntersectClipRect = 0x0416,
        Ellipse = 0x0418,
        Rectangle = 0x041B,
        ExtTextOut = 0x0A32,
        StretchDIB = 0x0F43,
    };

    // The window extent is the page in twips, clamped to 16 bits. Under the anisotropic mapping it
    // sets the scale for every later coordinate.
    explicit WmfFormat(const Page& page)
        : width_(clamp(std::lround(page.size.width() * kUnitsPerPixel))),
          height_(clamp(std::lround(page.size.height() * kUnitsPerPixel))) {
        begin(SetMapMode);
        out_.u16(8); // MM_ANISOTROPIC
        begin(SetWindowOrg);
        out_.i16(0);
        out_.i16(0);
        begin(SetWindowExt);
        // WMF records store their parameters in reverse order, so y comes before x here and in
        // point() and reversedRect().
        out_.i16(height_);
        out_.i16(width_);
    }

    void setBkMode(quint32 mode) { simple16(SetBkMode, mode); }
    void setTextAlign(quint32 align) { simple16(SetTextAlign, align); }
    void setTextColor(quint32 color) { simple32(SetTextColor, color); }
    void setBkColor(quint32 color) { simple32(SetBkColor, color); }
    void saveDC() { begin(SaveDC); }
    void restoreDC() {
        begin(RestoreDC);
        out_.i16(-1);
    }
    void intersectClip(const QRect& r) {
        begin(IntersectClipRect);
        reversedRect(r);
    }

    void selectPen(const PenKey& key) {
        const int slot = create(CreatePenIndirect);
        // LOGPEN: style, then the width as a point whose y is zero, then the colour.
        out_.u16(static_cast<quint16>(key.style));
        out_.i16(clamp(key.width));
        out_.i16(0);
        out_.u32(key.color);
        swap(pen_, slot);
    }

    void selectBrush(const BrushKey& key) {
        const int slot = create(CreateBrushIndirect);
        // LOGBRUSH: style, colour and a hatch of 0.
        out_.u16(static_cast<quint16>(key.style));
        out_.u32(key.color);
        out_.u16(0);
        swap(brush_, slot);
    }

    void selectFont(const FontKey& key) {
        const int slot = create(CreateFontIndirect);
        out_.i16(clamp(key.height));
        out_.i16(0);
        out_.i16(0);
        out_.i16(0);
        out_.i16(key.bold ? 700 : 400);
        out_.u8(key.italic);
        out_.u8(key.underline);
        out_.u8(key.strikeOut);
        out_.u8(0); // ANSI_CHARSET
        out_.u8(0);
        out_.u8(0);
        out_.u8(0);
        out_.u8(0);
        // The face name is converted to code page 1252, cut to 31 bytes and zero-filled to 32, so
        // it always ends with a terminator.
        QByteArray face = text::toCp1252(key.face).left(31);
        face.append(32 - face.size(), '\0');
        out_.raw(face);
        swap(font_, slot);
    }

    void line(const QPoint& from, const QPoint& to) {
        begin(MoveTo);
        point(from);
        begin(LineTo);
        point(to);
    }

    void shape(const QRect& r, bool ellipse) {
        begin(ellipse ? Ellipse : Rectangle);
        reversedRect(r);
    }

    void textOut(const QPoint& at, const QRect& clip, quint32 options, const QString& text,
                 const std::vector<qint32>& advances) {
        const QByteArray bytes = text::toCp1252(text);
        begin(ExtTextOut);
        point(at);
        // The length is in bytes, which in code page 1252 equals the character count.
        out_.i16(static_cast<qint16>(bytes.size()));
        out_.u16(static_cast<quint16>(options));
        // The rectangle is always written. Every call from Recorder passes kOpaque or kClipped,
        // the options for which the record carries a rectangle.
        out_.i16(clamp(clip.left()));
        out_.i16(clamp(clip.top()));
        out_.i16(clamp(clip.right()));
        out_.i16(clamp(clip.bottom()));
        out_.raw(bytes);
        // The string is padded to a whole word before the advances.
        out_.padTo(2);
        // One advance per byte: the code page has one byte per character.
        if (bytes.size() == static_cast<qsizetype>(advances.size())) {
            for (const qint32 advance : advances)
                out_.i16(clamp(advance));
        }
    }

    void image(const QRect& target, const QImage& image) {
        begin(StretchDIB);
        // Parameters in reverse order: raster operation, colour usage, source size, source origin,
        // destination size and destination point, then the DIB itself.
        out_.u32(kSrcCopy);
        out_.u16(0); // DIB_RGB_COLORS
        out_.i16(clamp(image.height()));
        out_.i16(clamp(image.width()));
        out_.i16(0);
        out_.i16(0);
        out_.i16(clamp(target.height()));
        out_.i16(clamp(target.width()));
        point(target.topLeft());
        out_.raw(dibInfoHeader(image));
        out_.raw(dibPixels(image));
    }

    QByteArray finish() {
        begin(Eof);
        // The Eof record is a bare six-byte header; closing it records its size of three words.
        close();

        Bytes placeable;
        placeable.u32(0x9AC6CDD7);
        // Bounding box from the origin to the page size in twips, at 1440 units an inch.
        placeable.u16(0);
        placeable.i16(0);
        placeable.i16(0);
        placeable.i16(width_);
        placeable.i16(height_);
        placeable.u16(1440);
        placeable.u32(0);
        // The checksum XORs the ten 16-bit words written before it.
        quint16 checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<quint16>(placeable.data().constData() + 2 * i);
        placeable.u16(checksum);

        Bytes header;
        header.u16(1); // in memory
        header.u16(9); // header words
        header.u16(0x0300);
        // File size in words, counting the 18-byte header.
        header.u32(static_cast<quint32>((18 + out_.size()) / 2));
        // The object count is the table's high-water mark, since freed slots stay in it.
        header.u16(static_cast<quint16>(objects_.size()));
        // The largest record in words, as tracked by close().
        header.u32(largest_);
        header.u16(0);
        return placeable.data() + header.data() + out_.data();
    }

private:
    static qint16 clamp(long value) {
        // Values outside the 16-bit range are pinned to its ends rather than wrapping.
        return static_cast<qint16>(std::clamp<long>(value, -32768, 32767));
    }
    void point(const QPoint& p) {
        out_.i16(clamp(p.y()));
        out_.i16(clamp(p.x()));
    }
    void reversedRect(const QRect& r) {
        out_.i16(clamp(r.bottom()));
        out_.i16(clamp(r.right()));
        out_.i16(clamp(r.top()));
        out_.i16(clamp(r.left()));
    }
    void close() {
        if (recordStart_ < 0)
            return;
        // Records are padded to whole words because their size is counted in words.
        out_.padTo(2);
        const auto words = static_cast<quint32>((out_.size() - recordStart_) / 2);
        qToLittleEndian(words, out_.data().data() + recordStart_);
        largest_ = std::max(largest_, words);
        recordStart_ = -1;
    }
    void begin(quint16 function) {
        close();
        recordStart_ = out_.size();
        // Unlike EMF, the size comes first and the function number after it.
        out_.u32(0); // size in words, set when the record closes
        out_.u16(function);
    }
    void simple16(quint16 function, quint32 value) {
        begin(function);
        out_.u16(static_cast<quint16>(value));
    }
    void simple32(quint16 function, quint32 value) {
        begin(function);
        out_.u32(value);
    }
    // A new object takes the lowest free slot of the object table.
    int create(quint16 function) {
        // Takes the lowest free entry, growing the table when all are in use; with slots 0 and 1
        // taken, a new object gets 2.
        int slot = 0;
        while (slot < static_cast<int>(objects_.size()) && objects_[static_cast<size_t>(slot)])
            ++slot;
        if (slot == static_cast<int>(objects_.size()))
            objects_.push_back(false);
        objects_[static_cast<size_t>(slot)] = true;
        begin(function);
        return slot;
    }
    // Selects the new object, then frees the one it replaces.
    void swap(int& current, int slot) {
        // The new object is selected before the old one is deleted. A pen replacing slot 0 while a
        // brush holds 1 therefore takes slot 2, and slot 0 is free for the next object.
        begin(SelectObject);
        out_.u16(static_cast<quint16>(slot));
        if (current >= 0) {
            begin(DeleteObject);
            out_.u16(static_cast<quint16>(current));
            objects_[static_cast<size_t>(current)] = false;
        }
        current = slot;
    }

    Bytes out_;
    qsizetype recordStart_ = -1;
    quint32 largest_ = 0;
    std::vector<bool> objects_;
    int pen_ = -1;
    int brush_ = -1;
    int font_ = -1;
    qint16 width_;
    qint16 height_;
};

// A fresh format and recorder per page, so object slots, record counts and selected state start
// over for each page; finish() comes last.
template <typename Format> QByteArray recordPage(const Page& page) {
    Format format(page);
    Recorder<Format> recorder(format);
    recorder.record(page);
    return format.finish();
}

} // namespace

void writeMetafile(const Page& page, MetafileFormat format, QIODevice& device) {
    const QByteArray bytes =
        format == MetafileFormat::Emf ? recordPage<EmfFormat>(page) : recordPage<WmfFormat>(page);
    // A short write is an error, reported with the device's error string.
    if (device.write(bytes) != bytes.size())
        throw EFCreateError(QStringLiteral("Metafile: %1").arg(device.errorString()));
}

QStringList exportMetafiles(const Document& document, const QString& path, MetafileFormat format) {
    QStringList written;
    for (int i = 0; i < document.pageCount(); ++i) {
        // Page numbers passed to pageImageFileName start at 1.
        const QString name = pageImageFileName(path, i + 1);
        writeOutputFile(name, [&](QIODevice& device) {
            writeMetafile(document.pages[static_cast<size_t>(i)], format, device);
        });
        // Names are collected in page order, each after its file is written.
        written << name;
    }
    return written;
}

} // namespace kovrel::report
