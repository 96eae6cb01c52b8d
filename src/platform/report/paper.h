#pragma once

#include "report/frame.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kovrel::report {

// The paper sizes the report designer offers, with their real sizes.
enum class PaperSize {
    A4,
    A5,
    B4,
    B5,
    Env9,
    Env10,
    Env11,
    Env12,
    Env14,
    Executive,
    Folio,
    Legal,
    Letter,
    LetterSmall,
    Note,
    Paper11X17,
    Tabloid,
};

enum class Orientation { Portrait, Landscape };

// Width and height in millimetres, portrait.
QSizeF paperSizeMm(PaperSize size);

// Page settings of a report. Margins in millimetres.
struct PageSettings {
    PaperSize paperSize = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    double topMargin = 10.0;
    double bottomMargin = 10.0;
    double leftMargin = 10.0;
    double rightMargin = 10.0;
    Frame frame; // drawn around the area inside the margins

    // The sheet in millimetres and in report pixels, oriented.
    QSizeF sizeMm() const;
    QSizeF sizePixels() const;
    // The area inside the margins, in report pixels from the sheet's corner.
    QRectF printableRect() const;
};

} // namespace kovrel::report
