#pragma once

#include "report/document/displaylist.h"

#include <QFont>

class QPaintDevice;

namespace kovrel::report {

// The installed family that stands in for a family the reports name
// (Arial and MS Sans Serif draw with Liberation Sans, metric-compatible).
QString substituteFamily(const QString& family);

// The font of a text item for painting on `device` with a painter whose
// transform maps report pixels to the device: its size is given in the
// device's own points so that, before the transform, the glyphs are as
// large as at 96 dpi. Hinting is off so that widths scale linearly and
// text measured at 96 dpi fits its clip at any resolution.
QFont reportFont(const FontSpec& fontSpec, const QPaintDevice* device);

} // namespace kovrel::report
