/*
 * Builds the SQL text a cost-centre tree is loaded from: for each kind, the root/table query and
 * the parent-child query, each bound to :xCodEmpresa and limited to rows with Inativo = 'Não'. The
 * accounts' child query is assembled from SelectFilhosContas, which embeds CodigoContabilFormatado
 * so CentroCusto shows the tree code in the company's mask. Sorting by parent and then by
 * UltCodGerado keeps each parent's children in one contiguous run, which the grouped walk in
 * TCentroCustos::Carrega depends on.
 */
#include "costcentres/tree/sqlarvore.h"

QString MontaSQLContas() {
    return QStringLiteral("Select CodCCContas, CodEmpresa, Descricao, CodUsado, Inativo from "
                          "CCContas where CodEmpresa = :xCodEmpresa and Inativo = 'Não'") +
           QStringLiteral(" Order by CodCCContas");
}

QString MontaSQLProjetos() {
    return QStringLiteral("Select CodCCProjetos, CodEmpresa, Descricao, CodUsado, Inativo, "
                          "StatusCCProj from CCProjetos where CodEmpresa = :xCodEmpresa and "
                          "Inativo = 'Não'") +
           QStringLiteral(" Order by CodCCProjetos");
}

// Once the mask subquery is embedded, :xCodEmpresa appears twice, in the mask lookup and in the
// company filter, and both take the same bound value.
QString SelectFilhosContas() {
    return QStringLiteral("select distinct fcc.CodCCContasPai, fcc.CodCCContasFilho, "
                          "cc.Descricao, fcc.CodArvore, cc.CodUsado, cc.CodContabil, "
                          "cc.cdCategoriaContacontabil, fcc.UltCodGerado, cc.nivel, ") +
           CodigoContabilFormatado(QStringLiteral("fcc.CodArvore")) +
           QStringLiteral(" || ' - ' || cc.Descricao as CentroCusto from CCContas cc, "
                          "FilhoCCContas fcc where cc.CodCCContas = fcc.CodCCContasFilho and "
                          "cc.CodEmpresa = fcc.CodEmpresa and cc.CodEmpresa = :xCodEmpresa");
}

// CodArvore is spliced in as SQL text, so it must be a column name or a parameter marker such as
// "fcc.CodArvore" or ":xCodArvore", not a literal value.
QString CodigoContabilFormatado(const QString& CodArvore) {
    return QStringLiteral("f1_conta_contabil(") + CodArvore +
           QStringLiteral(", (select p.d1005_mascara_conta from t1005_parametrizacao_contabil p "
                          "where p.CodEmpresa = :xCodEmpresa))");
}

// The active-only filter and the parent-first ordering are added here; without that ordering a
// parent's children would not form one run.
QString MontaSQLFilhosContas() {
    return SelectFilhosContas() + QStringLiteral(" and cc.inativo = 'Não'") +
           QStringLiteral(" ORDER BY  fcc.CodCCContasPai, fcc.UltCodGerado  ");
}

// Projects codes go into CentroCusto exactly as stored; only the accounts' codes get the mask.
QString MontaSQLFilhosProjetos() {
    return QStringLiteral(
               "select distinct FilhoCCProjetos.CodCCProjetosPai, CodCCProjetosFilho, Descricao, "
               "CodArvore, CodUsado, UltCodGerado, CodArvore || ' - ' || Descricao as CentroCusto "
               "from CCProjetos, FilhoCCProjetos where CCProjetos.CodCCProjetos = "
               "FilhoCCProjetos.CodCCProjetosFilho and CCProjetos.CodEmpresa = "
               "FilhoCCProjetos.CodEmpresa and FilhoCCProjetos.CodEmpresa = :xCodEmpresa and "
               "CCProjetos.Inativo = 'Não'") +
           QStringLiteral(" ORDER BY CodCCProjetosPai, UltCodGerado");
}
