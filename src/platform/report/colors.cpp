#include "report/colors.h"

#include <array>

namespace kovrel::report {

namespace {

// Window-system colours by index, with the default values of the
// platform's standard colour scheme.
constexpr std::array<QRgb, 31> kSystemColors = {
    qRgb(200, 200, 200), // 0 scroll bar
    qRgb(0, 0, 0),       // 1 desktop
    qRgb(153, 180, 209), // 2 active caption
    qRgb(191, 205, 219), // 3 inactive caption
    qRgb(240, 240, 240), // 4 menu
    qRgb(255, 255, 255), // 5 window
    qRgb(100, 100, 100), // 6 window frame
    qRgb(0, 0, 0),       // 7 menu text
    qRgb(0, 0, 0),       // 8 window text
    qRgb(0, 0, 0),       // 9 caption text
    qRgb(180, 180, 180), // 10 active border
    qRgb(244, 247, 252), // 11 inactive border
    qRgb(171, 171, 171), // 12 application workspace
    qRgb(51, 153, 255),  // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(240, 240, 240), // 15 button face
    qRgb(160, 160, 160), // 16 button shadow
    qRgb(109, 109, 109), // 17 grey text
    qRgb(0, 0, 0),       // 18 button text
    qRgb(67, 78, 84),    // 19 inactive caption text
    qRgb(255, 255, 255), // 20 button highlight
    qRgb(105, 105, 105), // 21 3D dark shadow
    qRgb(227, 227, 227), // 22 3D light
    qRgb(0, 0, 0),       // 23 info text
    qRgb(255, 255, 225), // 24 info background
    qRgb(0, 0, 0),       // 25 (unused)
    qRgb(0, 102, 204),   // 26 hot light
    qRgb(185, 209, 234), // 27 gradient active caption
    qRgb(215, 228, 242), // 28 gradient inactive caption
    qRgb(51, 153, 255),  // 29 menu highlight
    qRgb(240, 240, 240), // 30 menu bar
};

} // namespace

QColor colorFromInt(qint64 value) {
    const auto v = static_cast<quint32>(value);
    if (v == static_cast<quint32>(colors::clNone))
        return {};
    const quint32 high = v & 0xFF000000u;
    if (high == 0xFF000000u || high == 0x80000000u) {
        const quint32 index = v & 0xFFu;
        if (index < kSystemColors.size())
            return QColor(kSystemColors[index]);
        return {};
    }
    // $00BBGGRR; a palette flag in the high byte does not change the colour.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

qint64 colorToInt(const QColor& color) {
    if (!color.isValid())
        return colors::clNone;
    return static_cast<qint64>(color.red()) | (static_cast<qint64>(color.green()) << 8) |
           (static_cast<qint64>(color.blue()) << 16);
}

} // namespace kovrel::report
