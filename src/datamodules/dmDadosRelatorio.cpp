// The component of dmDados that the report designer uses: the company's
// logo file for a new report.
#include "datamodules/dmDados.h"

#include "db/query.h"

void TdmDados::CriaComponentesRelatorio() {
    qLogoEmpresa = Add<kovrel::db::Query>(QStringLiteral("qLogoEmpresa"), Conexao());
    qLogoEmpresa->setSql(QStringLiteral("select logomarca from Empresa where codEmpresa = "
                                        ":xCodEmpresa"));
}
