#pragma once

#include "ui/fontchoice.h"

#include <QDialog>

class QComboBox;
class QFontDialog;

namespace kovrel::ui {

// One dialog for font, effects and colour, as the ERP's users know it:
// Qt's own font panel (with its strike-out and underline boxes) and the
// sixteen standard text colours below it.
class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(const FontChoice& initial, QWidget* parent = nullptr);

    FontChoice choice() const;
    QFontDialog* fontPanel() const { return panel_; }
    QComboBox* colorBox() const { return cores_; }

private:
    QFontDialog* panel_;
    QComboBox* cores_;
};

} // namespace kovrel::ui
