/*
 * Tests FontColorDialog, a font panel with effect check boxes and a colour combo, and
 * FontDialogs::chooseFont, which runs it modally and writes the choice back only on Ok. Effect
 * boxes are found by Qt's own caption passed through QFontDialog::tr, so the tests match whatever
 * translation was installed earlier in the run.
 */
#include "ui/fontcolordialog.h"
#include "ui/fontdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kovrel::ui;

namespace {

// An effect box by Qt's own caption, in the language of Qt's translations
// when the module has installed them (the program's first application
// start-up does, for every later test).
QCheckBox* efeito(FontColorDialog& d, const char* legenda) {
    // tr gives the installed translation of Qt's caption, or the caption itself when none is
    // installed; nullptr comes back if no box matches, which the callers' ASSERTs catch.
    const QString texto = QFontDialog::tr(legenda);
    for (QCheckBox* c : d.fontPanel()->findChildren<QCheckBox*>())
        if (c->text() == texto)
            return c;
    return nullptr;
}

} // namespace

TEST(FontColorDialog, OpensOnTheCurrentFontEffectsAndColour) {
    QFont f(QStringLiteral("Liberation Sans"), 12);
    f.setUnderline(true);
    FontColorDialog d({f, QColor(0x000080)});
    QCheckBox* sublinhado = efeito(d, "&Underline");
    QCheckBox* riscado = efeito(d, "Stri&keout");
    ASSERT_TRUE(sublinhado && riscado);
    EXPECT_TRUE(sublinhado->isChecked());
    EXPECT_FALSE(riscado->isChecked());
    // The named list has 16 colours, 0x000080 among them under its Portuguese name.
    EXPECT_EQ(d.colorBox()->currentText(), QStringLiteral("Azul-marinho"));
    EXPECT_EQ(d.colorBox()->count(), 16);
}

TEST(FontColorDialog, GivesBackTheEffectsAndColourChosen) {
    FontColorDialog d({QFont(QStringLiteral("Liberation Sans"), 10), Qt::black});
    QCheckBox* sublinhado = efeito(d, "&Underline");
    QCheckBox* riscado = efeito(d, "Stri&keout");
    ASSERT_TRUE(sublinhado && riscado);
    sublinhado->click();
    riscado->click();
    d.colorBox()->setCurrentIndex(d.colorBox()->findText(QStringLiteral("Vermelho")));
    const FontChoice c = d.choice();
    EXPECT_TRUE(c.font.underline());
    EXPECT_TRUE(c.font.strikeOut());
    EXPECT_EQ(c.color, QColor(Qt::red));
}

TEST(FontColorDialog, KeepsAColourOfItsOwn) {
    const QColor propria(0x12, 0x34, 0x56);
    FontColorDialog d({QFont(), propria});
    // A colour outside the named list adds a 17th entry, and choice() returns it unchanged.
    EXPECT_EQ(d.colorBox()->count(), 17);
    EXPECT_EQ(d.choice().color, propria);
}

TEST(FontDialogs, DefaultBackendReturnsOnlyOnOk) {
    for (const bool ok : {true, false}) {
        FontChoice escolha{QFont(QStringLiteral("Liberation Sans"), 10), Qt::black};
        // A zero-delay timer fires once chooseFont's modal loop runs, so the dialog is the active
        // modal widget; it picks blue, then presses Ok or Cancel, and on Cancel the colour stays
        // black.
        QTimer::singleShot(0, [ok] {
            auto* d = qobject_cast<FontColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->colorBox()->setCurrentIndex(d->colorBox()->findText(QStringLiteral("Azul")));
            auto* botoes = d->findChild<QDialogButtonBox*>();
            botoes->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(FontDialogs::chooseFont(escolha), ok);
        EXPECT_EQ(escolha.color, ok ? QColor(Qt::blue) : QColor(Qt::black));
    }
}
