#pragma once

#include <QChar>
#include <QString>

class QWidget;

namespace kovrel::ui {
class Form;
}

// Text and widget helpers of the lookup edit and its popup.

// The nearest form among the control's parents; null when it sits on none.
kovrel::ui::Form* FormularioDoControle(const QWidget* Controle);

// True when the text converts to a floating-point number under the
// module's number settings (decimal ",").
bool EhNumero(const QString& Texto);

// The N-th piece, counted from 1, of a text whose pieces are separated by
// Separador; empty beyond the last piece (and for N below 1).
QString ParteTexto(const QString& Texto, int N, QChar Separador);
