/*
 * Builds the main form's search components when the form is made, and writes action-log entries
 * through dmGeral's REGISTRA_LOG procedure inside dmDados' shared transaction.
 */
#include "services/uFENK.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmGeral.h"
#include "db/storedproc.h"

TfFENK::TfFENK(QWidget* parent) : TFormBase(QStringLiteral("fFENK"), parent) {
    CriaComponentesPesquisa();
}

TfFENK::~TfFENK() = default;

void TfFENK::RegistraAcao(int CodUsuario, const QString& Acao) {
    // began is true only when no transaction was open before the call, so a call nested in a
    // caller's transaction never rolls back the caller's work.
    const bool began = !dmDados->EmTransacao();
    dmDados->IniciaTransacao();
    try {
        kovrel::db::StoredProc& proc = *dmGeral->REGISTRA_LOG;
        proc.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(CodUsuario);
        proc.paramByName(QStringLiteral("XACAO")).setAsString(Acao);
        proc.execProc();
    } catch (...) {
        if (began) {
            try {
                dmDados->DesfazTransacao();
            } catch (...) {
                // The call's own failure is the one to report.
            }
        }
        throw;
    }
    dmDados->ConfirmaTransacao();
}
