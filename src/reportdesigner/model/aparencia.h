#pragma once

#include "report/document/displaylist.h"

#include <QColor>
#include <QFont>
#include <QList>

class QWidget;
namespace kovrel::report {
class TextControl;
}

// The designer keeps each font in the font of a preview control (its text
// colour included) and each background in the colour of a control. These
// read and write them the same way for labels, panels and edits.

// The control's font as a report font: family, size, styles and colour.
kovrel::report::FontSpec FonteControle(const QWidget* Controle);
void DefineFonteControle(QWidget* Controle, const kovrel::report::FontSpec& Fonte);
QColor CorFonteControle(const QWidget* Controle);
void DefineCorFonteControle(QWidget* Controle, const QColor& Cor);

// The background: the base of an edit, the window of a panel or label.
QColor CorControle(const QWidget* Controle);
void DefineCorControle(QWidget* Controle, const QColor& Cor);

// Colours as the definition file codes them. A code read (a system colour
// such as -2147483633 included) is given back as it was while the control
// still shows its colour; a colour chosen since is coded as RGB.
qint64 CodigoCorControle(const QWidget* Controle);
void DefineCodigoCorControle(QWidget* Controle, qint64 Codigo);
qint64 CodigoCorFonteControle(const QWidget* Controle);
void DefineCodigoCorFonteControle(QWidget* Controle, qint64 Codigo);

// A report text's background and font from the designer's samples.
void Aparencia(kovrel::report::TextControl* Controle, const QColor& Cor, const QWidget* Fonte);

// An "Arial" report font.
kovrel::report::FontSpec Arial(double Tamanho, bool Negrito = false, bool Italico = false,
                               const QColor& Cor = Qt::black);

// "Fonte...": the font dialog loaded with the first control's font and
// colour; on OK both go to every control. False when cancelled.
bool EscolheFonteControles(const QList<QWidget*>& Controles);
// "Cor de Fundo...": the colour dialog (full-open prevented) loaded with
// the last control's colour; on OK it goes to every control.
bool EscolheCorControles(const QList<QWidget*>& Controles, QColor* Escolhida = nullptr);
