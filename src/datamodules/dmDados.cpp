/*
 * Builds the main module. veDEZU is created in the initializer list, before any group of
 * components, and the transaction methods all act on veDEZU's connection.
 */
#include "datamodules/dmDados.h"

#include "db/common/errors.h"
#include "db/connection.h"

TdmDados::TdmDados(kovrel::db::Connection* conexao)
    : DataModule(QStringLiteral("dmDados"), conexao),
      veDEZU(
          Add<kovrel::db::Database>(QStringLiteral("veDEZU"), QStringLiteral("vedezu"), conexao)) {
    CriaComponentesConsulta();
    CriaComponentesAssistente();
    CriaComponentesRelatorio();
    CriaComponentesEstoque();
    CriaComponentesCentroCustos();
    CriaComponentesCompras();
    CriaComponentesProgCompras();
    CriaComponentesCabecalhoOC();
}

TdmDados::~TdmDados() = default;

bool TdmDados::EmTransacao() const {
    const kovrel::db::Connection* c = veDEZU->connection();
    // A null connection counts as having no transaction.
    return c && c->inTransaction();
}

void TdmDados::IniciaTransacao() {
    kovrel::db::Connection* c = veDEZU->connection();
    if (!c)
        throw kovrel::db::DatabaseError(QStringLiteral("O banco de dados vedezu não está aberto"));
    // Starting a transaction only when none is running lets nested callers join the one already
    // open.
    if (!c->inTransaction())
        c->startTransaction();
}

void TdmDados::ConfirmaTransacao() {
    // Without a running transaction the commit is skipped, so a second call does nothing.
    if (EmTransacao())
        veDEZU->connection()->commit();
}

void TdmDados::DesfazTransacao() {
    if (EmTransacao())
        veDEZU->connection()->rollback();
}
