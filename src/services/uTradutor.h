#pragma once

#include "ui/dialogs.h"

#include <QString>

class QWidget;

namespace kovrel::report {
class Report;
}

// Retitles forms and looks texts up in table TRADUTOR, in the language of
// the current company (configgeral "Idiomapadrao", "PT-BR" by default).
// Each lookup runs its own query on the database named NomeBanco.
//
// A lookup that fails (no database of that name, a database error) gives
// the default text: the intended message still shows, and a form keeps
// its designed texts.
class TTradutor {
public:
    QString NomeBanco;

    // TRADUCAO of (Pai, Objeto) in the current language; Default when
    // there is no row or the translation is blank.
    QString TraduzTexto(const QString& Pai, const QString& Objeto, const QString& Default) const;
    QString IdiomaPadrao() const;
    // Retitles the form and its components from the rows whose PAI is the
    // form's name: TRADUCAO, or TEXTO where TRADUCAO is empty. Grid column
    // titles and radio-group items are keyed name[i]. A bracketed OBJETO
    // that is not an integer raises EConvertError.
    void TraduzForm(QWidget& Form) const;
};

// A form that carries a band report (the report template form): its
// labels are retitled together with the form's own components.
class TFormComRelatorio {
public:
    virtual ~TFormComRelatorio() = default;
    virtual kovrel::report::Report* RelatorioDoForm() = 0;
};

// The text of message Numero of Pai: the part before the first "@@" is
// looked up (Numero > 0) and "<enter>" in it becomes a line break; the
// part after it is appended as it is; the result is trimmed.
QString TraduzMensagem(const QString& Pai, const QString& Texto, int Numero);
// The same for texts with values: "@@n" ... "n@@" (n from 1 to 9) enclose
// the n-th value, which stays out of the lookup; a stored translation
// marks with "@@n" alone where the value goes. Not trimmed.
QString TraduzMensagemParam(const QString& Pai, const QString& Texto, int Numero);

// Message boxes with looked-up texts and button captions (messages 9991
// "Sim", 9992 "Não", 9993 "Cancelar", 9994 "Fechar" of "fFENK"). They
// return the modal result: 1 for OK, 6 Yes, 7 No, 2 Cancel or the close
// box.
int Mensagem(const QString& Pai, const QString& Texto, kovrel::ui::MsgDlgType Tipo,
             const QString& Titulo, int Numero);
int MensagemParam(const QString& Pai, const QString& Texto, kovrel::ui::MsgDlgType Tipo,
                  const QString& Titulo, int Numero);
int Confirma(const QString& Pai, const QString& Titulo, const QString& Texto, int Numero);
int ConfirmaCancela(const QString& Pai, const QString& Titulo, const QString& Texto, int Numero);
// An input box captioned "FenkWin": the edited text on OK, Default on
// Cancel.
QString Pergunta(int Numero, const QString& Pai, const QString& Texto, const QString& Default);
