// The writes of the cost-centre tree: a new child of the current centre,
// the alteration and the deletion of the current centre, through the
// register procedures of dmCadastro.
#include "costcentres/tree/mensagenscc.h"
#include "costcentres/tree/uCentroCustos.h"

#include "datamodules/dmCadastro.h"
#include "datamodules/dmDados.h"
#include "db/storedproc.h"
#include "services/uFENK.h"

namespace {

int usuarioAtual() {
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

// The data both insertion and alteration send, in the procedures' order
// after the centre's own code; "no DRE group" (0) goes as NULL and the
// closed status only to the projects tree.
void dadosComuns(kovrel::db::StoredProc& sp, bool projetos, int CodDRE, bool StatusCCProj,
                 bool Inativo, const QString& CodContabil, const QString& CdCategoria,
                 int FluxoCaixa) {
    sp.paramByName(QStringLiteral("xFluxoCaixa")).setAsInteger(FluxoCaixa);
    sp.paramByName(QStringLiteral("xCodContabil")).setAsString(CodContabil);
    sp.paramByName(QStringLiteral("xCdCategoria")).setAsString(CdCategoria);
    if (CodDRE != 0)
        sp.paramByName(QStringLiteral("XCODDRE")).setAsInteger(CodDRE);
    else
        sp.paramByName(QStringLiteral("XCODDRE")).clear();
    if (projetos)
        sp.paramByName(QStringLiteral("XSTATUSCCPROJ"))
            .setAsString(StatusCCProj ? QStringLiteral("E") : QStringLiteral("A"));
    else
        sp.paramByName(QStringLiteral("XSTATUSCCPROJ")).clear();
    sp.paramByName(QStringLiteral("xInativo"))
        .setAsString(Inativo ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

} // namespace

// The caller's transaction stays the caller's: a procedure call is atomic,
// so a refusal or a failure leaves nothing of this call behind.
int TCentroCustos::IncluiCentroCustos(int CodDRE, const QString& CodArvore,
                                      const QString& Descricao, const QString& CodUsado,
                                      bool StatusCCProj, bool Inativo, const QString& CodContabil,
                                      const QString& CdCategoria, bool& Erro, int FluxoCaixa) {
    if (Descricao.isEmpty()) {
        MensagemCentroCustos(62);
        return -1;
    }
    kovrel::db::StoredProc& sp = *dmCadastro->spIncluiCentroCustos;
    sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuarioAtual());
    sp.paramByName(QStringLiteral("XCENTROCUSTOS")).setAsString(Tipo());
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaAtual());
    sp.paramByName(QStringLiteral("XCODARVOREPAI")).setAsString(Codigo);
    sp.paramByName(QStringLiteral("XDESCRICAO")).setAsString(Descricao);
    sp.paramByName(QStringLiteral("XCODUSADO")).setAsString(CodUsado);
    sp.paramByName(QStringLiteral("XCODARVORE")).setAsString(CodArvore);
    sp.paramByName(QStringLiteral("xCODIGO")).setAsInteger(UltimoSegmento(CodArvore));
    dadosComuns(sp, !Contas(), CodDRE, StatusCCProj, Inativo, CodContabil, CdCategoria, FluxoCaixa);
    sp.execProc();
    const int resultado =
        static_cast<int>(sp.paramByName(QStringLiteral("xResultado")).asInteger());
    if (resultado == -1 || resultado == -2) {
        Erro = true;
        ErroCentroCustos(resultado == -1 ? 65 : 66);
    }
    return resultado;
}

int TCentroCustos::AlteraCentroCustos(int CodDRE, const QString& Descricao, const QString& CodUsado,
                                      bool StatusCCProj, bool Inativo, const QString& CodContabil,
                                      const QString& CdCategoria, bool& Erro, int FluxoCaixa) {
    if (Descricao.isEmpty()) {
        MensagemCentroCustos(62);
        return 0;
    }
    kovrel::db::StoredProc& sp = *dmCadastro->spAlteraCentroCustos;
    sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuarioAtual());
    sp.paramByName(QStringLiteral("XCENTROCUSTOS")).setAsString(Tipo());
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaAtual());
    sp.paramByName(QStringLiteral("XCODARVORE")).setAsString(Codigo);
    sp.paramByName(QStringLiteral("XDESCRICAO")).setAsString(Descricao);
    sp.paramByName(QStringLiteral("XCODUSADO")).setAsString(CodUsado);
    dadosComuns(sp, !Contas(), CodDRE, StatusCCProj, Inativo, CodContabil, CdCategoria, FluxoCaixa);
    sp.execProc();
    const qint64 resultado = sp.paramByName(QStringLiteral("xResultado")).asInteger();
    if (resultado == -1) {
        Erro = true;
        ErroCentroCustos(65);
    }
    if (resultado == -2) {
        Erro = true;
        ErroCentroCustos(67);
    }
    return 1;
}

// Ends the transaction its caller began (the register's lock): committed
// when the centre went, rolled back when it was refused or failed.
bool TCentroCustos::ExcluiCentroCustos(bool& Erro) {
    kovrel::db::StoredProc& sp = *dmCadastro->spExcluiCentroCustos;
    sp.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(usuarioAtual());
    sp.paramByName(QStringLiteral("XCENTROCUSTOS")).setAsString(Tipo());
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaAtual());
    sp.paramByName(QStringLiteral("XCODARVORE")).setAsString(Codigo);
    try {
        sp.execProc();
    } catch (...) {
        dmDados->DesfazTransacao();
        throw;
    }
    const qint64 resultado = sp.paramByName(QStringLiteral("xResultado")).asInteger();
    if (resultado == -1 || resultado == -2) {
        Erro = true;
        MensagemCentroCustos(resultado == -1 ? 63 : 64);
        dmDados->DesfazTransacao();
        return false;
    }
    dmDados->ConfirmaTransacao();
    return true;
}
