// The components of dmDados that the cost-centre pickers load their trees
// with.
#include "datamodules/dmDados.h"

#include "db/query.h"

void TdmDados::CriaComponentesCentroCustos() {
    CCContas = Add<kovrel::db::Query>(QStringLiteral("CCContas"), Conexao());
    qCCContas = Add<kovrel::db::Query>(QStringLiteral("qCCContas"), Conexao());
    CCProjetos = Add<kovrel::db::Query>(QStringLiteral("CCProjetos"), Conexao());
    qCCProjetos = Add<kovrel::db::Query>(QStringLiteral("qCCProjetos"), Conexao());
}
