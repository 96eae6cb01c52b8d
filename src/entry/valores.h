#pragma once

#include "host/hostobjects.h"

#include <QDateTime>
#include <QString>

// What the export keeps for the report: written by every call of
// ImprimeRelatorio, read by the report's handlers and the preview. The
// values of the last call stay until the module is unloaded.
struct TValoresRelatorio {
    TEmpresa* Empresa = nullptr;
    TUsuario* Usuario = nullptr;
    QDateTime LimInf; // as the dialog's date edits give them; invalid when empty
    QDateTime LimSup;
    qint32 CodEmpresa = 0; // 0 = all companies
    QString NomeEmpresa;   // the company box's text
    qint32 NivelMinRec = 0;
    qint32 NivelMaxRec = 0;
    qint32 NivelMinDesp = 0;
    qint32 NivelMaxDesp = 0;
    QString ArvoreReceitas;
    QString ArvoreDespesas;

    // The company as the text parameters take it: "%" for all, else the code.
    QString CodEmpresaTexto() const;
    // The period as the statements compare it: an empty date is the zero
    // date (30/12/1899), so an empty start takes everything before the
    // end; the end takes the whole last day, so that a movement at 15:00
    // on that day counts.
    QDateTime InicioDoPeriodo() const;
    QDateTime FimDoPeriodo() const;
    // A date as the report prints it: an empty date prints nothing.
    static QString TextoData(const QDateTime& data);
};

extern TValoresRelatorio ValoresRelatorio;

// Report state that outlives each report: the stripe of the next printed
// revenue row (false when the module is loaded, never reset) and the
// account mask of the last report.
extern bool ListraCinza;
extern QString MascaraConta;
