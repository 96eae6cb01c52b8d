#pragma once

#include <QString>

// The operations of dmGerenteRateioCC on the current user's apportionment
// lines in progress (TEMP_RATEIO_DOCUMENTO). A document is company, kind
// (TipoDoc, "OC"), number, series and person; a line's value is never
// stored (percentage x document total / 100).
//
// Transactions: an operation that writes runs in the caller's transaction
// when one is open and leaves its end to the caller; otherwise it runs in
// one of its own, committed on success and rolled back on refusal or
// failure. A failure goes to the error handler and answers False.

// The document's saved lines become the user's lines of its kind.
bool CarregaRateioTemporario(const QString& TipoDoc, int CodEmpresa, int Doc, int NumSerie,
                             int CodPessoa);
// All the user's lines of the company, of every document kind, go.
bool LimpaRateioTemporario(int CodEmpresa);
// The user's lines of one document kind go; with a CodRateio other than
// 0 only that apportionment's lines.
bool LimpaRateioDocumento(int CodEmpresa, int CodUsuario, const QString& TipoDoc,
                          int CodRateio = 0);
// One of the user's lines goes.
bool ExcluiRateio(int CodEmpresa, int CodSeq);
// A new line; a project already in the apportionment shows message 85
// and answers False.
bool InsereRateio(int CodEmpresa, int CodRateio, int CodCCProjetos, const QString& TipoDoc,
                  double Percentual);
// Changes line CodSeq; a project of another line shows message 85.
bool AlteraRateio(int CodEmpresa, int CodSeq, int CodRateio, int CodCCProjetos,
                  const QString& TipoDoc, double Percentual);
// The sum of the user's percentages of the kind; 0 without lines.
double PercentualRateio(int CodEmpresa, const QString& TipoDoc);
// A percentage (or a total of them) as the checks of the apportionment
// compare it: formatted "###,###,##0.00" and read back. The line dialog's
// check and the list's closing both use it, so one accepts what the other
// does (33,33 + 33,33 + 33,35 of 100,01 add up to 100).
double PercentualComparado(double Percentual);
// True when the user has two or more lines of the kind.
bool UtilizaRateio(int CodEmpresa, const QString& TipoDoc);
// A new apportionment code.
int ProximoCodRateio(int CodEmpresa);
// The code of the user's lines of the kind or of the document's saved
// apportionment; a new one when there is none.
int RetornaCodRateio(int CodEmpresa, int Doc, int NumSerie, int CodPessoa, const QString& TipoDoc);
// The document's apportionment code, without making a new one: its saved
// apportionment's, else that of the user's lines of the kind; 0 when
// neither exists.
int CodRateioDocumento(int CodEmpresa, int Doc, int NumSerie, int CodPessoa,
                       const QString& TipoDoc);
// The document goes whole (Percentual) to one project; nothing happens
// for no project (0) or the apportionment marker (999999).
bool GravaRateioUnico(int CodEmpresa, int Doc, int NumSerie, int CodPessoa, int CodCCProjetos,
                      const QString& TipoDoc, double Percentual);
