/*
 * Maps each paper size to its portrait size in millimetres and derives from PageSettings the
 * oriented sheet and the area inside its margins, in report pixels. Sizes given in inches are
 * converted at 25.4 mm per inch.
 */
#include "report/paper.h"

#include "report/document/displaylist.h"

namespace kovrel::report {

QSizeF paperSizeMm(PaperSize size) {
    constexpr double in = 25.4;
    switch (size) {
    case PaperSize::A4:
        return {210.0, 297.0};
    case PaperSize::A5:
        return {148.0, 210.0};
    case PaperSize::B4:
        return {250.0, 354.0};
    case PaperSize::B5:
        return {182.0, 257.0};
    case PaperSize::Env9:
        return {3.875 * in, 8.875 * in};
    case PaperSize::Env10:
        return {4.125 * in, 9.5 * in};
    case PaperSize::Env11:
        return {4.5 * in, 10.375 * in};
    case PaperSize::Env12:
        return {4.75 * in, 11.0 * in};
    case PaperSize::Env14:
        return {5.0 * in, 11.5 * in};
    case PaperSize::Executive:
        return {7.25 * in, 10.5 * in};
    case PaperSize::Folio:
        return {8.5 * in, 13.0 * in};
    case PaperSize::Legal:
        return {8.5 * in, 14.0 * in};
    // The three sizes share 8.5 x 11 in, which is 215.9 x 279.4 mm.
    case PaperSize::Letter:
    case PaperSize::LetterSmall:
    case PaperSize::Note:
        return {8.5 * in, 11.0 * in};
    case PaperSize::Paper11X17:
    case PaperSize::Tabloid:
        return {11.0 * in, 17.0 * in};
    }
    // Reached only for a value outside the enum; it falls back to A4.
    return {210.0, 297.0};
}

QSizeF PageSettings::sizeMm() const {
    const QSizeF s = paperSizeMm(paperSize);
    // Landscape swaps width and height, so A4 becomes 297 x 210 mm.
    return orientation == Orientation::Portrait ? s : s.transposed();
}

QSizeF PageSettings::sizePixels() const {
    const QSizeF s = sizeMm();
    return {mmToPixels(s.width()), mmToPixels(s.height())};
}

// The rect starts at the left and top margins and loses all four margins from its size; margins
// are converted to pixels one by one, like the sheet.
QRectF PageSettings::printableRect() const {
    const QSizeF s = sizePixels();
    const double l = mmToPixels(leftMargin);
    const double t = mmToPixels(topMargin);
    return QRectF(l, t, s.width() - l - mmToPixels(rightMargin),
                  s.height() - t - mmToPixels(bottomMargin));
}

} // namespace kovrel::report
