#pragma once

#include "ui/fontchoice.h"

#include <QColor>

namespace kovrel::ui {

// Where font and colour dialogs go. The default backend shows Qt's
// dialogs; tests install one that answers as scripted.
class FontDialogBackend {
public:
    virtual ~FontDialogBackend() = default;
    // True on OK, with choice replaced.
    virtual bool font(FontChoice& choice) = 0;
    // True on OK, with color replaced. fullOpen false: the custom-colour
    // part stays closed.
    virtual bool color(QColor& color, bool fullOpen) = 0;
};

class FontDialogs {
public:
    static bool chooseFont(FontChoice& choice);
    static bool chooseColor(QColor& color, bool fullOpen = false);
    // Null restores the real dialogs; the caller keeps ownership.
    static void setBackend(FontDialogBackend* backend);
};

} // namespace kovrel::ui
