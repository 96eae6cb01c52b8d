#pragma once

#include "host/hostobjects.h"

#include <QString>
#include <memory>

// The mail object (TMailFenk, a plain struct: its layout crosses to the
// sibling libraries) and its hand-off of a folder of page images to the
// e-mail library "Lib\Posvel.DLL".

// Create: the five texts into their fields, DiretorioImagens empty.
TMailFenk* CriaMailFenk(const QString& DiretorioBase, const QString& EmailDestino,
                        const QString& TipoDocumento, const QString& Documento,
                        const QString& InfoExtra);
// Releases the texts and frees the object; null is allowed.
void LiberaMailFenk(TMailFenk* Mail);
// A mail object owned for the span of one print.
struct LiberadorMailFenk {
    void operator()(TMailFenk* Mail) const { LiberaMailFenk(Mail); }
};
using MailFenkPtr = std::unique_ptr<TMailFenk, LiberadorMailFenk>;

// A text that becomes part of a folder name (a document kind or
// identifier) can neither name another folder nor climb out of the mail
// folder.
QString NomeDePasta(QString Texto);

// Hands the folder Pasta, with the company and the user, to EnviarEmail of
// the e-mail library. A missing library shows message 104 of "Geral"; an
// exception of the call, or a library without the export, message 105
// (the library then stays loaded). N is not used.
void CarregaMail(TMailFenk& Mail, TEmpresa* Empresa, TUsuario* Usuario, const QString& Pasta,
                 int N);
// The same through the library named Biblioteca, the host's way.
void CarregaMailPela(const QString& Biblioteca, TMailFenk& Mail, TEmpresa* Empresa,
                     TUsuario* Usuario, const QString& Pasta);
