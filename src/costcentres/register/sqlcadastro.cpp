#include "costcentres/register/sqlcadastro.h"

namespace {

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
    return QStringLiteral("Select CodCCProjetos, CodEmpresa, Descricao, CodUsado, Inativo, "
                          "StatusCCProj, '0' as CodContabil, '0' as CdCategoriaContaContabil "
                          "from CCProjetos where CodEmpresa = :xCodEmpresa") +
           filtro(Inativos, " and CCProjetos.Inativo = 'Não'") +
           QStringLiteral(" Order by CodCCProjetos");
}

QString MontaSQLFilhosContas(bool Inativos) {
    return QStringLiteral(
               "select distinct fcc.CodCCContasPai, fcc.CodCCContasFilho, cc.Descricao, "
               "fcc.CodArvore, cc.CodUsado, cc.CodContabil, cc.cdCategoriaContacontabil, "
               "fcc.UltCodGerado, cc.nivel, f1_conta_contabil(fcc.CodArvore, (select "
               "p.d1005_mascara_conta from t1005_parametrizacao_contabil p where p.CodEmpresa = "
               ":xCodEmpresa)) || ' - ' || cc.Descricao as CentroCusto from CCContas cc, "
               "FilhoCCContas fcc where cc.CodCCContas = fcc.CodCCContasFilho and cc.CodEmpresa = "
               "fcc.CodEmpresa and cc.CodEmpresa = :xCodEmpresa") +
           filtro(Inativos, " and cc.Inativo = 'Não'") +
           QStringLiteral(" ORDER BY  fcc.CodCCContasPai, fcc.UltCodGerado  ");
}

QString MontaSQLFilhosProjetos(bool Inativos) {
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
