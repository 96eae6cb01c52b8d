// The component of dmDados that the purchase requirements list uses.
#include "datamodules/dmDados.h"

#include "db/query.h"

void TdmDados::CriaComponentesProgCompras() {
    ProgramacaoDeCompras =
        Add<kovrel::db::Query>(QStringLiteral("ProgramacaoDeCompras"), Conexao());
    ProgramacaoDeCompras->setName(QStringLiteral("ProgramacaoDeCompras"));
}
