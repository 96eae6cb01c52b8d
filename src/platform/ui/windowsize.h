#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace kovrel::ui {

// A top-level window's size as it is about to show for the first time, as
// a window manager would give it: a maximised window fills its screen's
// free area, and no window starts larger than that area. Without a window
// manager (a bare X server) Qt leaves a maximised window at its size hint
// and a large one running off the screen.
//
// Inline: the report layer, below this one, uses it too.
inline void fitToScreen(QWidget& window) {
    if (!window.isWindow() || window.isVisible())
        return;
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (const Qt::WindowStates state = window.windowState(); state & Qt::WindowMaximized) {
        // Setting the geometry drops the state: given back, so a window
        // manager still maximises it.
        window.setGeometry(area);
        window.setWindowState(state);
        return;
    }
    if (!window.testAttribute(Qt::WA_Resized)) {
        window.adjustSize();
        window.setAttribute(Qt::WA_Resized, false); // still Qt's to size, as its own show does
    }
    const QSize size = window.size().boundedTo(area.size());
    if (size != window.size())
        window.resize(size);
}

} // namespace kovrel::ui
