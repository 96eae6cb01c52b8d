#pragma once

#include <QColor>
#include <QFont>

namespace kovrel::ui {

// The font dialog's choice: the font with its styles and the text colour.
struct FontChoice {
    QFont font;
    QColor color = Qt::black;
};

} // namespace kovrel::ui
