#pragma once

#include <QColor>

namespace kovrel::report {

// The lines drawn along the sides of a band or of the page.
struct Frame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    double width = 1.0; // report pixels
    QColor color = Qt::black;

    bool any() const { return top || bottom || left || right; }
    void setAll(bool on) { top = bottom = left = right = on; }
    static Frame all(double width = 1.0) {
        Frame f;
        f.setAll(true);
        f.width = width;
        return f;
    }
};

} // namespace kovrel::report
