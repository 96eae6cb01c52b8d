/*
 * Supplies the statement text for the suppliers of a purchase item. The text has no order by
 * clause.
 */
#include "datamodules/dmCadastroSQLProgCompras.h"

QString SQLFornecedorItemProgCompras() {
    return QStringLiteral("select P.fantasia, P.Fone, F.coditemFornecedor, F.coefEntrada, "
                          "F.unidadeEntrada, P.CodPessoa from FornecedorIE F, Pessoa P where "
                          "F.codIE = :xCodIE and F.codEmpresa = :xCodEmpresa and "
                          "F.codFamilia = :xCodFamilia and F.CodPessoa = P.CodPessoa");
}
