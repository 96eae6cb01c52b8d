/*
 * Implements the apportionment operations declared in the header over dmGerenteRateioCC's stored
 * procedures and queries, plus two queries of its own on "vedezu". Each write goes through
 * naTransacao, which starts and ends a transaction only when none is open and turns a
 * kovrel::Exception into TrataErro and false. persiste fills F_PERSISTE_RATEIO_DOC for insert
 * ("I") and change ("A"), and semRepetido reads its XRESULTADO to refuse a repeated project.
 * linhas and parametrosDocumento put the user, company and kind on shared queries, which are
 * closed before they are reused.
 */
#include "costcentres/apportionment/uGerenteRateioCC.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmGerenteRateioCC.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "text/exception.h"
#include "text/format.h"

namespace {

// Gives 0 when no user is logged in, so the queries then match user 0.
int usuario() {
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

// A project already in the apportionment (XRESULTADO -1): message 85.
bool semRepetido(kovrel::db::StoredProc& sp) {
    // Only -1 refuses; any other result counts as stored.
    if (sp.paramByName(QStringLiteral("XRESULTADO")).asInteger() != -1)
        return true;
    Mensagem(QStringLiteral("Geral"), QStringLiteral("Centro de Custo já informado!"),
             kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"), 85);
    return false;
}

// Runs `trabalho` (true = done, false = refused) in the caller's
// transaction or in one of its own; see the header.
template <class Trabalho> bool naTransacao(Trabalho trabalho) {
    // Read once, so the same flag decides both the start and the end. Nested calls rely on this:
    // GravaRateioUnico's work calls RetornaCodRateio, whose ProximoCodRateio sees the open
    // transaction and leaves the commit to the outer call.
    const bool propria = !dmDados->EmTransacao();
    try {
        if (propria)
            dmDados->IniciaTransacao();
        const bool feito = trabalho();
        if (propria) {
            if (feito)
                dmDados->ConfirmaTransacao();
            else
                dmDados->DesfazTransacao();
        }
        return feito;
    } catch (const kovrel::Exception& e) {
        if (propria)
            dmDados->DesfazTransacao();
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(),
                  QStringLiteral("uGerenteRateioCC"));
        return false;
    }
}

kovrel::db::StoredProc& persiste(const char* operacao, int CodEmpresa, int CodSeq, int CodRateio,
                                 int CodCCProjetos, const QString& TipoDoc, double Percentual) {
    // The data module's procedure object is shared between calls, so every parameter is set each
    // time and none carries over from the last call.
    kovrel::db::StoredProc& sp = *dmGerenteRateioCC->F_PERSISTE_RATEIO_DOC;
    sp.paramByName(QStringLiteral("XOPERACAO")).setAsString(QString::fromLatin1(operacao));
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa);
    sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario());
    sp.paramByName(QStringLiteral("XCODSEQ")).setAsInteger(CodSeq);
    sp.paramByName(QStringLiteral("XCODRATEIO")).setAsInteger(CodRateio);
    sp.paramByName(QStringLiteral("XCODCCPROJETOS")).setAsInteger(CodCCProjetos);
    sp.paramByName(QStringLiteral("XPERCENTUAL")).setAsFloat(Percentual);
    sp.paramByName(QStringLiteral("XTIPO_DOC")).setAsString(TipoDoc);
    // Returned so that the caller can read the output XRESULTADO.
    sp.execProc();
    return sp;
}

// Callers pass operacao "0" to clear all of the user's lines of the company (CodSeq 0) and "1" to
// clear the line CodSeq.
bool limpa(const char* operacao, int CodEmpresa, int CodSeq) {
    return naTransacao([&] {
        kovrel::db::StoredProc& sp = *dmGerenteRateioCC->F_TEMP_LIMPA_RATEIO_DOC;
        sp.paramByName(QStringLiteral("XOPERACAO")).setAsString(QString::fromLatin1(operacao));
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario());
        sp.paramByName(QStringLiteral("XCODSEQ")).setAsInteger(CodSeq);
        sp.execProc();
        return true;
    });
}

// The user's lines of the kind: the query closed, given its parameters
// and opened.
kovrel::db::Query& linhas(kovrel::db::Query& q, int CodEmpresa, const QString& TipoDoc) {
    // Closed first so that the new parameter values take effect when the query reopens.
    q.close();
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(usuario());
    q.paramByName(QStringLiteral("xTipoDoc")).setAsString(TipoDoc);
    q.open();
    return q;
}

} // namespace

bool CarregaRateioTemporario(const QString& TipoDoc, int CodEmpresa, int Doc, int NumSerie,
                             int CodPessoa) {
    return naTransacao([&] {
        kovrel::db::StoredProc& sp = *dmGerenteRateioCC->F_POPULA_TEMP_RATEIO_DOC;
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa);
        sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuario());
        sp.paramByName(QStringLiteral("XTIPO_DOC")).setAsString(TipoDoc);
        sp.paramByName(QStringLiteral("XDOC")).setAsInteger(Doc);
        sp.paramByName(QStringLiteral("XNUMSERIE")).setAsInteger(NumSerie);
        sp.paramByName(QStringLiteral("XCODPESSOA")).setAsInteger(CodPessoa);
        sp.execProc();
        return true;
    });
}

bool LimpaRateioTemporario(int CodEmpresa) {
    return limpa("0", CodEmpresa, 0);
}

bool ExcluiRateio(int CodEmpresa, int CodSeq) {
    return limpa("1", CodEmpresa, CodSeq);
}

bool LimpaRateioDocumento(int CodEmpresa, int CodUsuario, const QString& TipoDoc, int CodRateio) {
    return naTransacao([&] {
        kovrel::db::Query q;
        // This uses its own query rather than the data module's, and it filters by the CodUsuario
        // passed in, not by the logged user.
        q.setDatabaseName(QStringLiteral("vedezu"));
        q.setSql(QStringLiteral("delete from TEMP_RATEIO_DOCUMENTO where TIPO_DOC = :xTipoDoc and "
                                "CODUSUARIO = :xCodUsuario and CODEMPRESA = :xCodEmpresa") +
                 (CodRateio != 0 ? QStringLiteral(" and CODRATEIO = :xCodRateio") : QString()));
        q.paramByName(QStringLiteral("xTipoDoc")).setAsString(TipoDoc);
        q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(CodUsuario);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
        if (CodRateio != 0)
            q.paramByName(QStringLiteral("xCodRateio")).setAsInteger(CodRateio);
        q.execSQL();
        return true;
    });
}

bool InsereRateio(int CodEmpresa, int CodRateio, int CodCCProjetos, const QString& TipoDoc,
                  double Percentual) {
    return naTransacao([&] {
        kovrel::db::StoredProc& sp =
            persiste("I", CodEmpresa, 0, CodRateio, CodCCProjetos, TipoDoc, Percentual);
        return semRepetido(sp);
    });
}

bool AlteraRateio(int CodEmpresa, int CodSeq, int CodRateio, int CodCCProjetos,
                  const QString& TipoDoc, double Percentual) {
    return naTransacao([&] {
        kovrel::db::StoredProc& sp =
            persiste("A", CodEmpresa, CodSeq, CodRateio, CodCCProjetos, TipoDoc, Percentual);
        return semRepetido(sp);
    });
}

double PercentualRateio(int CodEmpresa, const QString& TipoDoc) {
    kovrel::db::Query& q = linhas(*dmGerenteRateioCC->qPercentRateioDoc, CodEmpresa, TipoDoc);
    // With no row the sum is 0.
    const double total = q.eof() ? 0 : q.fieldByName(QStringLiteral("percentual"))->asFloat();
    q.close();
    return total;
}

// The value is rounded to two decimals through text. For example, 99.996 formats as 100.00 and
// 33.333 as 33.33. The thousand separator is then removed, so 1234.5, written as "1,234.50",
// reaches strToFloat with only its decimal separator.
double PercentualComparado(double Percentual) {
    const auto& fs = kovrel::text::formatSettings();
    return kovrel::text::strToFloat(
        kovrel::text::formatFloat(QStringLiteral("###,###,##0.00"), Percentual)
            .remove(fs.thousandSeparator));
}

bool UtilizaRateio(int CodEmpresa, const QString& TipoDoc) {
    kovrel::db::Query& q = linhas(*dmGerenteRateioCC->qUtilizaRateio_doc, CodEmpresa, TipoDoc);
    // A single line does not count as apportionment; the answer is true only from two lines up.
    const qint64 total = q.eof() ? 0 : q.fieldByName(QStringLiteral("total"))->asInteger();
    q.close();
    return total > 1;
}

int ProximoCodRateio(int CodEmpresa) {
    int codigo = 0;
    // The result of naTransacao is ignored. codigo is set only after execProc, so a failure
    // returns 0.
    naTransacao([&] {
        kovrel::db::StoredProc& sp = *dmGerenteRateioCC->F_PROXIMO_CODRATEIO;
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(CodEmpresa);
        sp.execProc();
        // Result is read as a float and truncated to int.
        codigo = int(sp.paramByName(QStringLiteral("Result")).asFloat());
        return true;
    });
    return codigo;
}

namespace {

// The user's lines of the kind and the document's saved apportionment.
void parametrosDocumento(kovrel::db::Query& q, int CodEmpresa, int Doc, int NumSerie, int CodPessoa,
                         const QString& TipoDoc) {
    // Any query given to this must declare all six parameters.
    q.paramByName(QStringLiteral("xCodUsuario")).setAsInteger(usuario());
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    q.paramByName(QStringLiteral("xTipoDoc")).setAsString(TipoDoc);
    q.paramByName(QStringLiteral("xDoc")).setAsInteger(Doc);
    q.paramByName(QStringLiteral("xNumSerie")).setAsInteger(NumSerie);
    q.paramByName(QStringLiteral("xCodPessoa")).setAsInteger(CodPessoa);
}

} // namespace

int RetornaCodRateio(int CodEmpresa, int Doc, int NumSerie, int CodPessoa, const QString& TipoDoc) {
    kovrel::db::Query& q = *dmGerenteRateioCC->qBuscaCodRateio;
    // Closed before the parameters change, because the query is shared.
    q.close();
    parametrosDocumento(q, CodEmpresa, Doc, NumSerie, CodPessoa, TipoDoc);
    q.open();
    const int codigo = q.eof() ? 0 : int(q.fieldByName(QStringLiteral("codRateio"))->asInteger());
    q.close();
    // A 0 here means no code was found, so a new one is drawn. ProximoCodRateio commits that draw
    // itself unless a transaction is already open.
    return codigo != 0 ? codigo : ProximoCodRateio(CodEmpresa);
}

int CodRateioDocumento(int CodEmpresa, int Doc, int NumSerie, int CodPessoa,
                       const QString& TipoDoc) {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    // The union tags the saved apportionment with ordem 0 and the user's lines with 1, and "order
    // by 2, 1" puts the saved code first. So a saved 12 and a temporary 15 give 12. Without a
    // saved code, the lowest temporary code comes first.
    q.setSql(QStringLiteral(
        "select codRateio, 0 as ordem from rateio_documento where codEmpresa = :xCodEmpresa and "
        "tipo_doc = :xTipoDoc and doc = :xDoc and numSerie = :xNumSerie and codPessoa = "
        ":xCodPessoa union select codRateio, 1 as ordem from temp_rateio_documento where "
        "codUsuario = :xCodUsuario and codEmpresa = :xCodEmpresa and tipo_doc = :xTipoDoc "
        "order by 2, 1"));
    parametrosDocumento(q, CodEmpresa, Doc, NumSerie, CodPessoa, TipoDoc);
    q.open();
    return q.eof() ? 0 : int(q.field(0)->asInteger());
}

bool GravaRateioUnico(int CodEmpresa, int Doc, int NumSerie, int CodPessoa, int CodCCProjetos,
                      const QString& TipoDoc, double Percentual) {
    // Both markers count as success without touching any line.
    if (CodCCProjetos == 0 || CodCCProjetos == 999999)
        return true;
    // Clears all of the user's lines of the company in a separate transaction, committed before
    // the insert below unless the caller's transaction is open. RetornaCodRateio then finds the
    // document's saved code or draws a new one.
    if (!LimpaRateioTemporario(CodEmpresa))
        return false;
    return naTransacao([&] {
        const int CodRateio = RetornaCodRateio(CodEmpresa, Doc, NumSerie, CodPessoa, TipoDoc);
        kovrel::db::StoredProc& sp =
            persiste("I", CodEmpresa, 0, CodRateio, CodCCProjetos, TipoDoc, Percentual);
        return semRepetido(sp);
    });
}
