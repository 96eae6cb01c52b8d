/*
 * Converts between a Qt widget's font and text colour and the report's FontSpec. It also sets the
 * widget's background colour through its palette, choosing the palette roles according to the kind
 * of widget, so edits and scroll areas use different roles from labels and panels. Arial builds
 * the default specs used throughout the designer. The two chooser functions open a font or colour
 * dialog starting from one control's current look, then apply the result to every control in the
 * list.
 */
#include "reportdesigner/designer/aparencia.h"

#include "report/controls.h"
#include "ui/fontdialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

using kovrel::report::FontSpec;

namespace {

// Edits paint their background and text with Base and Text; labels and
// panels with Window and WindowText.
bool usaBase(const QWidget* c) {
    // QListWidget and QPlainTextEdit are scroll areas, so they take the Base and Text roles.
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractScrollArea*>(c);
}

QPalette::ColorRole papelFundo(const QWidget* c) {
    return usaBase(c) ? QPalette::Base : QPalette::Window;
}

QPalette::ColorRole papelTexto(const QWidget* c) {
    return usaBase(c) ? QPalette::Text : QPalette::WindowText;
}

} // namespace

// The colour comes from the widget's text role, not from the font.
FontSpec FonteControle(const QWidget* Controle) {
    const QFont f = Controle->font();
    FontSpec s;
    s.family = f.family();
    s.pointSize = f.pointSizeF();
    s.bold = f.bold();
    s.italic = f.italic();
    s.underline = f.underline();
    s.strikeOut = f.strikeOut();
    s.color = CorFonteControle(Controle);
    return s;
}

// Underline and strike-out are taken from the spec as well, so a spec built by Arial switches them
// off.
void DefineFonteControle(QWidget* Controle, const FontSpec& Fonte) {
    QFont f(Fonte.family);
    f.setPointSizeF(Fonte.pointSize);
    f.setBold(Fonte.bold);
    f.setItalic(Fonte.italic);
    f.setUnderline(Fonte.underline);
    f.setStrikeOut(Fonte.strikeOut);
    Controle->setFont(f);
    DefineCorFonteControle(Controle, Fonte.color);
}

QColor CorFonteControle(const QWidget* Controle) {
    return Controle->palette().color(papelTexto(Controle));
}

void DefineCorFonteControle(QWidget* Controle, const QColor& Cor) {
    QPalette p = Controle->palette();
    p.setColor(papelTexto(Controle), Cor);
    Controle->setPalette(p);
}

QColor CorControle(const QWidget* Controle) {
    return Controle->palette().color(papelFundo(Controle));
}

void DefineCorControle(QWidget* Controle, const QColor& Cor) {
    QPalette p = Controle->palette();
    p.setColor(papelFundo(Controle), Cor);
    Controle->setPalette(p);
    // Auto-fill is switched on so that labels and panels actually paint the Window colour.
    Controle->setAutoFillBackground(true);
}

void Aparencia(kovrel::report::TextControl* Controle, const QColor& Cor, const QWidget* Fonte) {
    Controle->setColor(Cor);
    // The report control takes its font from the widget's look, together with the colour passed
    // in.
    Controle->setFont(FonteControle(Fonte));
}

FontSpec Arial(double Tamanho, bool Negrito, bool Italico, const QColor& Cor) {
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.pointSize = Tamanho;
    f.bold = Negrito;
    f.italic = Italico;
    f.color = Cor;
    return f;
}

// The dialog starts from the first control's font and colour. An empty list or a cancel returns
// false and changes nothing.
bool EscolheFonteControles(const QList<QWidget*>& Controles) {
    if (Controles.isEmpty())
        return false;
    kovrel::ui::FontChoice escolha{Controles.first()->font(), CorFonteControle(Controles.first())};
    if (!kovrel::ui::FontDialogs::chooseFont(escolha))
        return false;
    for (QWidget* c : Controles) {
        c->setFont(escolha.font);
        DefineCorFonteControle(c, escolha.color);
    }
    return true;
}

bool EscolheCorControles(const QList<QWidget*>& Controles, QColor* Escolhida) {
    if (Controles.isEmpty())
        return false;
    // The dialog starts from the last control's background. Escolhida may be null, and it is
    // written only when a colour is chosen.
    QColor cor = CorControle(Controles.last());
    if (!kovrel::ui::FontDialogs::chooseColor(cor, false))
        return false;
    for (QWidget* c : Controles)
        DefineCorControle(c, cor);
    if (Escolhida)
        *Escolhida = cor;
    return true;
}
