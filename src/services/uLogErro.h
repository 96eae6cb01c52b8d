#pragma once

#include "text/exception.h"

#include <QString>

// The error log "errorsys.log" in the host program's folder: Windows-1252
// text with CR LF line ends, a header of eight lines, and ten lines per
// entry, the newest entry first below the header's rule of hyphens.

// Writes one entry. The file is read whole and rewritten whole through a
// temporary file that replaces it, so a failure midway leaves the old log
// intact. A missing file starts with the header; a file cut short within
// its first three lines gets the missing header lines back. A log that
// cannot be read or written raises EErroLog.
void GravaLogErro(const QString& Formulario, const QString& Controle, const QString& Unidade,
                  const QString& TipoExcecao, const QString& MensagemExcecao,
                  const QString& MensagemSistema);

// The log's path: the folder set by DefinePastaLogErro, else the host
// program's folder.
QString ArquivoLogErro();
// Redirects the log to another folder (tests); empty restores the host
// program's folder.
void DefinePastaLogErro(const QString& Pasta);

// The error log could not be read or written. The class names are the
// file errors of the original ("EFOpenError", "EFCreateError"). Raised out
// of the error handler, it goes to the application's error box, never back
// into the handler that failed to write it.
class EErroLog : public kovrel::Exception {
public:
    EErroLog(QString Classe, QString Mensagem)
        : kovrel::Exception(std::move(Mensagem)), classe_(std::move(Classe)) {}
    QString className() const override { return classe_; }

private:
    QString classe_;
};
