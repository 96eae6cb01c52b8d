/*
 * Adds the query that finds one purchase programming by company and code.
 */
#include "datamodules/dmVendaSQL.h"

#include "db/query.h"

void TdmVendaSQL::CriaComponentesProgCompras() {
    // Items and services are numbered apart, so the origin picks the table.
    qAcha_ProgCompras_codprog =
        Add<kovrel::db::Query>(QStringLiteral("qAcha_ProgCompras_codprog"), Conexao());
    // Both branches are always sent, but :xorigem makes only one of them return rows. The tabela
    // column tells which: 'pc' or 'pcs'. Service rows give 0 and empty strings for family, item
    // and description, and their prazo is their data.
    qAcha_ProgCompras_codprog->setSql(QStringLiteral(
        "select 'pc' as tabela, p.data, 0 as codetapa, p.eventogerador, p.atendidapor, "
        "p.liberado, p.obs, p.codfamilia, p.codie, ie.descricao, p.prazo, p.datageracaooc, "
        "p.tipodoc, p.descevento "
        "from programacaocompras p, ie "
        "where p.codempresa = :xcodempresa and p.codprog = :xcodprog "
        "and :xorigem = 'ESTOQUE' "
        "and ie.codfamilia (+) = p.codfamilia and ie.codie (+) = p.codie "
        "union all "
        "select 'pcs'    as tabela, s.data, s.codetapa, s.eventogerador, s.atendidapor, "
        "s.liberado, s.obs, 0 as codfamilia, '' as codie, '' as descricao, s.data as prazo, "
        "s.datageracaooc, s.tipodoc, s.descevento "
        "from progcomprasservico s "
        "where s.codempresa = :xcodempresa and s.codprog = :xcodprog "
        "and :xorigem <> 'ESTOQUE'"));
}
