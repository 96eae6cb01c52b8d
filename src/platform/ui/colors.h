#pragma once

#include <QColor>

namespace kovrel::ui {

// The original's colour numbers: $00BBGGRR for plain colours ($008080 is
// olive), $FF0000nn for the system colours (clWindow, clWindowText, ...),
// clNone and clDefault. System colours come from the application palette;
// clNone and clDefault give an invalid QColor.
QColor colorFromNumber(qint64 number);
// The plain colour number of a colour ($00BBGGRR).
qint64 colorToNumber(const QColor& color);

} // namespace kovrel::ui
