#pragma once

#include <QColor>
#include <QtGlobal>

namespace kovrel::report {

// Colours as the original stores them: a 32-bit integer $00BBGGRR (blue in
// the high byte), or a system colour $FF0000xx / $800000xx where xx is the
// index of a window-system colour. clNone ($1FFFFFFF) is "no colour" and
// converts to an invalid QColor. Every colour a report, a definition file
// or a form hands over goes through this one converter.
QColor colorFromInt(qint64 value);

// The reverse, for writing colours back ($00BBGGRR; an invalid colour
// gives clNone).
qint64 colorToInt(const QColor& color);

// The named colours the reports use.
namespace colors {
constexpr qint64 clBlack = 0x000000;
constexpr qint64 clMaroon = 0x000080;
constexpr qint64 clGreen = 0x008000;
constexpr qint64 clOlive = 0x008080;
constexpr qint64 clNavy = 0x800000;
constexpr qint64 clPurple = 0x800080;
constexpr qint64 clTeal = 0x808000;
constexpr qint64 clGray = 0x808080;
constexpr qint64 clSilver = 0xC0C0C0;
constexpr qint64 clRed = 0x0000FF;
constexpr qint64 clLime = 0x00FF00;
constexpr qint64 clYellow = 0x00FFFF;
constexpr qint64 clBlue = 0xFF0000;
constexpr qint64 clFuchsia = 0xFF00FF;
constexpr qint64 clAqua = 0xFFFF00;
constexpr qint64 clWhite = 0xFFFFFF;
constexpr qint64 clNone = 0x1FFFFFFF;
constexpr qint64 clBtnFace = 0xFF00000F;
constexpr qint64 clWindow = 0xFF000005;
constexpr qint64 clWindowText = 0xFF000008;
constexpr qint64 clBtnText = 0xFF000012;
constexpr qint64 clHighlight = 0xFF00000D;
constexpr qint64 clHighlightText = 0xFF00000E;
constexpr qint64 clInfoBk = 0xFF000018;
} // namespace colors

} // namespace kovrel::report
