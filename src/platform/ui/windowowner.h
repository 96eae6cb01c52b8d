#pragma once

#include <QApplication>
#include <QWidget>

namespace kovrel::ui {

// A window shown while a modal screen is open belongs to that screen: it
// becomes one of the screen's windows (its Qt parent, so its transient
// owner), which the screen's modality does not block, and it goes when the
// screen goes. Windows that are modal themselves, windows the screen owns
// already and windows shown with no modal screen open stay as they are.
//
// Called by every top-level window of the platform as it is shown (forms,
// report previews). Inline: the report layer, below this one, uses it too.
inline void joinActiveModal(QWidget& window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !window.isWindow() || window.isModal() || &window == modal)
        return;
    for (const QWidget* w = modal; w; w = w->parentWidget())
        if (w == &window)
            return; // the screen is one of this window's own
    for (const QWidget* w = window.parentWidget(); w; w = w->parentWidget())
        if (w == modal)
            return;
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowStates state = window.windowState();
    window.setParent(modal, flags);
    window.setWindowState(state);
}

} // namespace kovrel::ui
