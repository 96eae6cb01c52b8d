#include "datamodules/dmCadastroSQL.h"

#include "db/query.h"

QString SQLFornecedorItemProgCompras() {
    return QStringLiteral("select P.fantasia, P.Fone, F.coditemFornecedor, F.coefEntrada, "
                          "F.unidadeEntrada, P.CodPessoa from FornecedorIE F, Pessoa P where "
                          "F.codIE = :xCodIE and F.codEmpresa = :xCodEmpresa and "
                          "F.codFamilia = :xCodFamilia and F.CodPessoa = P.CodPessoa");
}

void TdmCadastroSQL::CriaComponentesProgCompras() {
    qFornecedorItemProgCompras =
        Add<kovrel::db::Query>(QStringLiteral("qFornecedorItemProgCompras"), Conexao());
    qFornecedorItemProgCompras->setSql(SQLFornecedorItemProgCompras());
}
