/*
 * Adds the contacts query qContato to dmDados without any statement.
 */
#include "datamodules/dmDados.h"

#include "db/query.h"

void TdmDados::CriaComponentesCabecalhoOC() {
    qContato = Add<kovrel::db::Query>(QStringLiteral("qContato"), Conexao());
}
