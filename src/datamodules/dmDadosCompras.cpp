// The components of dmDados that purchasing reads.
#include "datamodules/dmDados.h"

#include "db/query.h"

void TdmDados::CriaComponentesCompras() {
    // The main form's order search gives the list its statement.
    OrdemCompra = Add<kovrel::db::Query>(QStringLiteral("OrdemCompra"), Conexao());
    CondPgto = Add<kovrel::db::Query>(QStringLiteral("CondPgto"), Conexao());
    CondPgto->setSql(QStringLiteral("select CODCONDPGTO, DESCRICAO, ID_CONDICAO_SITE "
                                    "from CONDPGTO where STATUS = 'A' order by DESCRICAO"));
}
