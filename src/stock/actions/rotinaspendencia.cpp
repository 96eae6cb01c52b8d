/*
 * Helpers the pendency dialogs share: a wrapper that runs a change inside a database transaction,
 * a filler for the five inputs common to the pendency stored routines, and a reload of the
 * company's item list that puts the cursor back on the reconciled item.
 */
#include "stock/actions/rotinaspendencia.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uFENK.h"

using kovrel::db::Query;

void EmTransacao(const std::function<void()>& Alteracao) {
    // Read before the transaction starts, so only the outermost call commits or rolls back.
    const bool inicia = !dmDados->EmTransacao();
    dmDados->IniciaTransacao();
    try {
        Alteracao();
        if (inicia)
            dmDados->ConfirmaTransacao();
    } catch (...) {
        if (inicia)
            dmDados->DesfazTransacao();
        // Rethrown so the caller's catch still reports the error.
        throw;
    }
}

void ParametrosPendencia(kovrel::db::StoredProc& Rotina, qint64 CodFamilia, const QString& CodIE,
                         qint64 Doc) {
    Rotina.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaAtual()->CodEmpresa);
    Rotina.paramByName(QStringLiteral("XCODUSUARIO")).setAsInteger(UsuarioLogado->CodUsuario);
    Rotina.paramByName(QStringLiteral("XCODFAMILIA")).setAsInteger(CodFamilia);
    Rotina.paramByName(QStringLiteral("XCODIE")).setAsString(CodIE);
    Rotina.paramByName(QStringLiteral("XDOC")).setAsInteger(Doc);
}

void ReposicionaItensEstoque(const TItemConciliacao& Item) {
    Query& itens = *dmDados->ItensEstoque;
    itens.close();
    itens.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    itens.open();
    itens.locate(QStringLiteral("CODIE;CODFAMILIA"), QVariantList{Item.CodIE, Item.CodFamilia}, {});
}
