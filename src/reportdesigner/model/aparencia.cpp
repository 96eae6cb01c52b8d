/*
 * Reads and writes a designer control's font, text colour and background through its palette.
 * Edits and scroll areas use the Base and Text roles, and other widgets use Window and WindowText,
 * so one call serves labels, panels and edits alike. A colour code read from the definition file
 * is kept in a dynamic property beside the palette colour. Setting a code stores it, setting a
 * plain colour clears it, and reading a code gives the stored one back only while it still
 * converts to the colour shown. The dialog helpers apply one choice to a whole list of controls.
 */
#include "reportdesigner/model/aparencia.h"

#include "report/colors.h"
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
    // The QAbstractScrollArea cast also takes in plain-text edits and list widgets, so they use
    // the same roles as line edits.
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractScrollArea*>(c);
}

QPalette::ColorRole papelFundo(const QWidget* c) {
    return usaBase(c) ? QPalette::Base : QPalette::Window;
}

QPalette::ColorRole papelTexto(const QWidget* c) {
    return usaBase(c) ? QPalette::Text : QPalette::WindowText;
}

// Where a control keeps the code its colour was read from.
const char* const kCodigoFundo = "codigoCorFundo";
const char* const kCodigoFonte = "codigoCorFonte";

// The stored code is returned only while it still converts to the colour on screen. If the palette
// was changed some other way, the code is rebuilt from the shown colour. A system-colour code
// therefore survives a load and save unchanged only until the colour itself changes.
qint64 codigoGuardado(const QWidget* c, const char* nome, const QColor& mostrada) {
    const QVariant codigo = c->property(nome);
    if (codigo.isValid() && kovrel::report::colorFromInt(codigo.toLongLong()) == mostrada)
        return codigo.toLongLong();
    return kovrel::report::colorToInt(mostrada);
}

} // namespace

// QFont carries no colour, so the colour comes from the palette's text role; family, size and the
// four styles are copied one by one.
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
    // Clearing the code means a colour set directly is coded from its RGB on the next save,
    // instead of reusing a code read from the file.
    Controle->setProperty(kCodigoFonte, QVariant());
}

QColor CorControle(const QWidget* Controle) {
    return Controle->palette().color(papelFundo(Controle));
}

void DefineCorControle(QWidget* Controle, const QColor& Cor) {
    QPalette p = Controle->palette();
    p.setColor(papelFundo(Controle), Cor);
    Controle->setPalette(p);
    // Without auto-fill, a plain widget or label does not paint its own background, so the Window
    // colour just set would not show.
    Controle->setAutoFillBackground(true);
    Controle->setProperty(kCodigoFundo, QVariant());
}

qint64 CodigoCorControle(const QWidget* Controle) {
    return codigoGuardado(Controle, kCodigoFundo, CorControle(Controle));
}

void DefineCodigoCorControle(QWidget* Controle, qint64 Codigo) {
    DefineCorControle(Controle, kovrel::report::colorFromInt(Codigo));
    // This must come after DefineCorControle, which clears the property; in the other order the
    // code would be lost. The same holds for the font colour below.
    Controle->setProperty(kCodigoFundo, Codigo);
}

qint64 CodigoCorFonteControle(const QWidget* Controle) {
    return codigoGuardado(Controle, kCodigoFonte, CorFonteControle(Controle));
}

void DefineCodigoCorFonteControle(QWidget* Controle, qint64 Codigo) {
    DefineCorFonteControle(Controle, kovrel::report::colorFromInt(Codigo));
    Controle->setProperty(kCodigoFonte, Codigo);
}

void Aparencia(kovrel::report::TextControl* Controle, const QColor& Cor, const QWidget* Fonte) {
    Controle->setColor(Cor);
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

bool EscolheFonteControles(const QList<QWidget*>& Controles) {
    if (Controles.isEmpty())
        return false;
    // The dialog starts from the first control only, even when the controls differ.
    kovrel::ui::FontChoice escolha{Controles.first()->font(), CorFonteControle(Controles.first())};
    if (!kovrel::ui::FontDialogs::chooseFont(escolha))
        return false;
    // Every control gets the same font and colour, including ones that started different from the
    // first.
    for (QWidget* c : Controles) {
        c->setFont(escolha.font);
        DefineCorFonteControle(c, escolha.color);
    }
    return true;
}

bool EscolheCorControles(const QList<QWidget*>& Controles, QColor* Escolhida) {
    if (Controles.isEmpty())
        return false;
    QColor cor = CorControle(Controles.last());
    if (!kovrel::ui::FontDialogs::chooseColor(cor, false))
        return false;
    for (QWidget* c : Controles)
        DefineCorControle(c, cor);
    // Escolhida is optional and is written only when the dialog returns OK.
    if (Escolhida)
        *Escolhida = cor;
    return true;
}
