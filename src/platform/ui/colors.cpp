#include "ui/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace kovrel::ui {

namespace {

constexpr qint64 systemColor = 0xFF000000;
constexpr qint64 clNone = 0x1FFFFFFF;
constexpr qint64 clDefault = 0x20000000;

QColor fromSystem(int index) {
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 1: // desktop
    case 2: // active caption
    case 3: // inactive caption
        return p.color(QPalette::Highlight);
    case 4:  // menu
    case 15: // button face
    case 22: // 3D light
    case 25: // gradient captions
    case 26:
    case 27:
    case 30: // menu bar
        return p.color(QPalette::Button);
    case 5: // window
        return p.color(QPalette::Base);
    case 6:  // window frame
    case 16: // button shadow
    case 21: // 3D dark shadow
        return p.color(QPalette::Dark);
    case 7:  // menu text
    case 8:  // window text
    case 9:  // caption text
    case 19: // inactive caption text
        return p.color(QPalette::Text);
    case 13: // highlight
    case 29: // menu highlight
        return p.color(QPalette::Highlight);
    case 14: // highlight text
        return p.color(QPalette::HighlightedText);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 23: // info text
        return p.color(QPalette::ToolTipText);
    case 24: // info background
        return p.color(QPalette::ToolTipBase);
    default:
        return p.color(QPalette::Window);
    }
}

} // namespace

QColor colorFromNumber(qint64 number) {
    const qint64 n = number & 0xFFFFFFFF;
    if (n == clNone || n == clDefault)
        return {};
    if ((n & 0xFF000000) == systemColor)
        return fromSystem(static_cast<int>(n & 0xFF));
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                  static_cast<int>((n >> 16) & 0xFF));
}

qint64 colorToNumber(const QColor& color) {
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

} // namespace kovrel::ui
