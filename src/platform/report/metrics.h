#pragma once

#include "report/document/displaylist.h"

#include <QFont>
#include <QSizeF>
#include <QString>

namespace kovrel::report {

// Text measurement on a fixed 96-dpi device, never the screen's, so that
// a report lays out the same on every machine and in every output.

// The QFont of a report font (point size; family substitution by the
// font configuration: Arial is drawn with its metric twin).
QFont toQFont(const FontSpec& font);

// Height of one line (ascent + descent), in report pixels.
double lineHeight(const FontSpec& font);

// Advance width of a single line of text, in report pixels.
double textWidth(const FontSpec& font, const QString& text);

// The size a text needs. With wrapWidth > 0 the text is broken at word
// boundaries to that width (as a renderer with Qt::TextWordWrap does) and
// the width returned is wrapWidth; otherwise each line break starts a new
// line and the width is the widest line.
QSizeF textSize(const FontSpec& font, const QString& text, double wrapWidth = 0);

} // namespace kovrel::report
