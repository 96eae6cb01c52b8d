#pragma once

#include <QApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kovrel::ui {

// Where a window goes inside a screen's free area `area`, its frame
// included: `frame` the window manager's frame around the client area,
// `framePos` where the frame's corner was asked for, `client` the client
// size asked for. A maximised window's frame fills the area; another is
// no larger than the area and lies inside it, its title bar never above
// the screen. Returns the frame's corner and the client size.
struct Placement {
    QPoint framePos;
    QSize client;
};
inline Placement placeInside(QPoint framePos, QSize client, QMargins frame, const QRect& area,
                             bool maximised) {
    const QSize room = area.marginsRemoved(frame).size();
    if (maximised)
        return {area.topLeft(), room};
    const QSize size = client.boundedTo(room);
    const QSize outer = size.grownBy(frame);
    const int x = std::clamp(framePos.x(), area.left(), area.left() + area.width() - outer.width());
    const int y = std::clamp(framePos.y(), area.top(), area.top() + area.height() - outer.height());
    return {QPoint(x, y), size};
}

// The frame the window manager puts around windows: the window's own when
// its platform knows it already, else as it framed another one shown;
// none before the first (or without a window manager).
inline QMargins knownFrame(QWidget& window) {
    if (!window.windowHandle())
        (void)window.winId(); // made now rather than by the show about to come
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
            const QRect outer = w->frameGeometry();
            const QRect inner = w->geometry();
            const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
            if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && !m.isNull())
                return m;
        }
    return {};
}

// A top-level window's size and place as it is about to show for the
// first time, as a window manager would give them: a maximised window
// fills its screen's free area, no window starts larger than that area,
// and a window placed by its form lies inside it, frame included. Without
// a window manager (a bare X server) Qt leaves a maximised window at its
// size hint and a large one running off the screen.
//
// Inline: the report layer, below this one, uses it too.
inline void fitToScreen(QWidget& window) {
    if (!window.isWindow() || window.isVisible())
        return;
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = knownFrame(window);
    if (const Qt::WindowStates state = window.windowState(); state & Qt::WindowMaximized) {
        // The frame's corner, not the client's, at the area's corner: the
        // title bar stays on the screen. Resizing drops the state: given
        // back, so a window manager still maximises it.
        const Placement p = placeInside({}, {}, frame, area, true);
        window.resize(p.client);
        window.move(p.framePos);
        window.setWindowState(state);
        return;
    }
    if (!window.testAttribute(Qt::WA_Resized)) {
        window.adjustSize();
        window.setAttribute(Qt::WA_Resized, false); // still Qt's to size, as its own show does
    }
    const Placement p = placeInside(window.pos(), window.size(), frame, area, false);
    if (p.client != window.size())
        window.resize(p.client);
    // Placed by the form: kept inside the area. Otherwise Qt or the window
    // manager places it.
    if (window.testAttribute(Qt::WA_Moved) && p.framePos != window.pos())
        window.move(p.framePos);
}

} // namespace kovrel::ui
