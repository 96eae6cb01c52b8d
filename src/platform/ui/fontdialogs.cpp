#include "ui/fontdialogs.h"

#include <QColorDialog>
#include <QFontDialog>

namespace kovrel::ui {

namespace {

// Qt's font dialog has no colour: the colour comes from a second dialog,
// offered only when the font was confirmed.
class QtFontDialogs : public FontDialogBackend {
public:
    bool font(FontChoice& choice) override {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, choice.font, nullptr, QString());
        if (!ok)
            return false;
        choice.font = font;
        const QColor color = QColorDialog::getColor(choice.color);
        if (color.isValid())
            choice.color = color;
        return true;
    }
    bool color(QColor& color, bool fullOpen) override {
        QColorDialog dialog(color);
        dialog.setOption(QColorDialog::NoButtons, false);
        if (!fullOpen)
            dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        color = dialog.selectedColor();
        return true;
    }
};

FontDialogBackend* instalado = nullptr;

FontDialogBackend& atual() {
    static QtFontDialogs padrao;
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
