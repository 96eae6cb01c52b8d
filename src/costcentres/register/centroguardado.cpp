/*
 * Reads one stored centre by company and tree code, joining the child table that holds the tree
 * code to the centre table. Both statements return five columns in one order, and the projects one
 * fills the accounts-only columns with null, so one reading step serves both kinds.
 */
#include "costcentres/register/centroguardado.h"

#include "db/query.h"

CentroGuardado LeCentroGuardado(bool contas, int codEmpresa, const QString& codArvore) {
    kovrel::db::Query q;
    q.setDatabaseName(QStringLiteral("vedezu"));
    q.setSql(contas ? QStringLiteral("select c.Analitica, c.D1002_COD_GRUPO_DRE, c.FluxoCaixa, "
                                     "c.CodContabil, c.CdCategoriaContaContabil from CCContas c, "
                                     "FilhoCCContas f where f.CodEmpresa = :xCodEmpresa and "
                                     "f.CodArvore = :xCodArvore and c.CodEmpresa = f.CodEmpresa "
                                     "and c.CodCCContas = f.CodCCContasFilho")
                    : QStringLiteral("select c.Analitica, null, c.FluxoCaixa, null, null from "
                                     "CCProjetos c, FilhoCCProjetos f where f.CodEmpresa = "
                                     ":xCodEmpresa and f.CodArvore = :xCodArvore and "
                                     "c.CodEmpresa = f.CodEmpresa and c.CodCCProjetos = "
                                     "f.CodCCProjetosFilho"));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(codEmpresa);
    q.paramByName(QStringLiteral("xCodArvore")).setAsString(codArvore);
    q.open();
    CentroGuardado c;
    // With no row, achado stays false and every field keeps its default, for example CodDRE 0 and
    // an empty Analitica.
    if (q.eof())
        return c;
    // Only the first row is read, so achado true means at least one row matched.
    c.achado = true;
    c.Analitica = q.field(0)->asString();
    c.CodDRE = int(q.field(1)->asInteger());
    c.FluxoCaixa = int(q.field(2)->asInteger());
    c.CodContabil = q.field(3)->asString();
    c.CdCategoria = q.field(4)->asString();
    return c;
}
