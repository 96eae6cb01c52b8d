#pragma once

#include <QString>

namespace kovrel {
class Exception;
}
namespace kovrel::ui {
class Form;
}

// The program-wide handler of unexpected exceptions in the screens:
//   1. Desfaz: rolls the main data module's transaction back first;
//   2. maps the message (MensagemErroOracle);
//   3. an unmapped message gets the generic notice first, unless SemAviso
//      or the exception is a business refusal (Erro);
//   4. shows the message, with the form, unit and active control when the
//      configuration's ErroDetalhado is 1;
//   5. writes an entry into the error log (GravaLogErro).
// The message is shown before the log is written, so a log that cannot be
// written (EErroLog, raised to the caller) never hides it.
void TrataErro(const kovrel::Exception& E, bool SemAviso, bool Desfaz, const QString& Formulario,
               const QString& Controle, const QString& Unidade);

// The generic notice before the text of an unexpected failure; it names
// the caption of the message box's one button ("Fechar").
extern const QString AvisoErroPrograma;

// What callers hand to TrataErro: the names of the active form and of its
// focused control; empty when there is none.
QString FormularioAtivo();
QString ControleAtivo();

// Sends what escapes the form's handlers (its slot guard) to TrataErro:
// (so with the generic notice unless it is an Erro), without rollback, with the
// active form's and control's names (the form's own when none is active)
// and the form's unit. A log failure goes to the application's error box.
// Each screen of the ERP's subsystems calls it once when it is made.
void LigaTrataErro(kovrel::ui::Form& Formulario);
