/*
 * Sends font and colour requests to a replaceable backend. The static FontDialogs calls reach the
 * backend given to setBackend, or the built-in one when none is set. The built-in backend runs
 * FontColorDialog or QColorDialog modally and writes the result back only when the dialog is
 * accepted.
 */
#include "ui/fontdialogs.h"

#include "ui/fontcolordialog.h"

#include <QColorDialog>

namespace kovrel::ui {

namespace {

class QtFontDialogs : public FontDialogBackend {
public:
    bool font(FontChoice& choice) override {
        FontColorDialog dialog(choice);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice = dialog.choice();
        return true;
    }
    bool color(QColor& color, bool fullOpen) override {
        QColorDialog dialog(color);
        dialog.setOption(QColorDialog::NoButtons, false);
        // With fullOpen false, Qt's own colour dialog is used rather than the platform's.
        if (!fullOpen)
            dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        color = dialog.selectedColor();
        return true;
    }
};

// Not owned here; the caller must keep it alive while it is installed.
FontDialogBackend* instalado = nullptr;

FontDialogBackend& atual() {
    static QtFontDialogs padrao;
    // The default is made on first use and lives until the program exits.
    return instalado ? *instalado : padrao;
}

} // namespace

bool FontDialogs::chooseFont(FontChoice& choice) {
    return atual().font(choice);
}

bool FontDialogs::chooseColor(QColor& color, bool fullOpen) {
    return atual().color(color, fullOpen);
}

void FontDialogs::setBackend(FontDialogBackend* backend) {
    instalado = backend;
}

} // namespace kovrel::ui
