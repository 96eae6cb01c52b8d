#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace kovrel::testing {

// The desktops a user of the demo has, and the client area a maximised
// window gets on them (a title bar and a task bar taken off the height).
inline constexpr QSize kDesktopPequeno{1366, 768};
inline constexpr QSize kDesktopMedio{1400, 900};
QSize areaMaximizada(QSize desktop);

// Shows `janela` with the size a maximised window gets on `desktop` (the
// offscreen screen is smaller) and lets its layouts settle.
void mostraMaximizada(QWidget& janela, QSize desktop);

// How many pixels the text of a label, button, check box, radio button,
// group box title or combo box lacks in its control (0 when the text
// fits). A word-wrapped label must fit its longest word in its width and
// all its lines in its height.
int faltaParaOTexto(const QWidget& controle);

// The text a label, button, group box or combo box shows.
QString textoDe(const QWidget& controle);

// The visible controls of `janela` whose text does not fit, as
// "objectName \"text\" (-N px)", for a test's failure message.
QStringList textosCortados(const QWidget& janela);

// Saves a picture of `janela` into the build's "telas" folder (beside
// bin/) as `nome`.png, to look at what the tests saw.
void guardaTela(QWidget& janela, const QString& nome);

} // namespace kovrel::testing
