/*
 * Builds the register's four tree statements by appending an inactive filter and an ordering to
 * fixed selects. The filter is left out when inactive centres are wanted. Each statement keeps
 * :xCodEmpresa for the caller to set.
 */
#include "costcentres/register/sqlcadastro.h"

#include "costcentres/tree/sqlarvore.h"

namespace {

// Example: filtro(false, " and X") gives " and X", and filtro(true, ...) gives an empty string, so
// the where clause keeps every centre.
QString filtro(bool inativos, const char* condicao) {
    return inativos ? QString() : QString::fromUtf8(condicao);
}

} // namespace

QString MontaSQLContas(bool Inativos) {
    return QStringLiteral("Select CodCCContas, CodEmpresa, Descricao, CodUsado, Inativo, "
                          "CodContabil, CdCategoriaContaContabil from CCContas where CodEmpresa "
                          "= :xCodEmpresa") +
           filtro(Inativos, " and CCContas.Inativo = 'Não'") +
           QStringLiteral(" Order by CodCCContas");
}

QString MontaSQLProjetos(bool Inativos) {
    // Projects fill the accounting columns with the constant '0' and add StatusCCProj.
    return QStringLiteral("Select CodCCProjetos, CodEmpresa, Descricao, CodUsado, Inativo, "
                          "StatusCCProj, '0' as CodContabil, '0' as CdCategoriaContaContabil "
                          "from CCProjetos where CodEmpresa = :xCodEmpresa") +
           filtro(Inativos, " and CCProjetos.Inativo = 'Não'") +
           QStringLiteral(" Order by CodCCProjetos");
}

QString MontaSQLFilhosContas(bool Inativos) {
    // The children statement reuses the pickers' select and adds only the filter and the order by
    // parent and UltCodGerado.
    return SelectFilhosContas() + filtro(Inativos, " and cc.Inativo = 'Não'") +
           QStringLiteral(" ORDER BY  fcc.CodCCContasPai, fcc.UltCodGerado  ");
}

QString MontaSQLFilhosProjetos(bool Inativos) {
    // The join on CodEmpresa keeps each child row matched to its own company's project.
    return QStringLiteral(
               "select distinct FilhoCCProjetos.CodCCProjetosPai, CodCCProjetosFilho, Descricao, "
               "CodArvore, CodUsado, CodArvore || ' - ' || Descricao as CentroCusto, '0' as "
               "CodContabil, '0' as CdCategoriaContaContabil, UltCodGerado from CCProjetos, "
               "FilhoCCProjetos where CCProjetos.CodCCProjetos = "
               "FilhoCCProjetos.CodCCProjetosFilho and CCProjetos.CodEmpresa = "
               "FilhoCCProjetos.CodEmpresa and FilhoCCProjetos.CodEmpresa = :xCodEmpresa") +
           filtro(Inativos, " and CCProjetos.Inativo = 'Não'") +
           QStringLiteral(" ORDER BY CodCCProjetosPai, UltCodGerado  ");
}
