/*
 * Builds the SQL for one item's internal stock moves as a list of lines, and turns a date window
 * into the bounds its parameters take. The query joins the users once and the storage locations
 * twice, once for the origin and once for the destination, within one company, family, item and
 * period. The caller joins the lines into one statement.
 */
#include "stock/history/sqlmovinterna.h"

QStringList SQLMovstqInterna(bool Externas) {
    // The first line is an SQL comment, so the lines must be joined with line breaks.
    QStringList sql{
        QStringLiteral("--dmEstoque.qMovstqInterna "),
        QStringLiteral("select codie, codfamilia, codseq, qtdade, localorigem, localdestino, "
                       "movstqinterna.descricao,  doc, movstqinterna.codempresa, "),
        QStringLiteral("datahora, La1.codigo as Origem, la2.codigo as Destino, username , obs "),
        QStringLiteral("from movstqinterna, usuario, localarmazenamento LA1, localarmazenamento "
                       "LA2 "),
        QStringLiteral("where datahora >= :xdatainicial and datahora <= :xdatafinal and "
                       "movstqinterna.codempresa = :xcodempresa and "),
        QStringLiteral("usuario.codusuario = movstqinterna.codusuario and "
                       "movstqinterna.codfamilia = :xcodfamilia and movstqinterna.codie = :xcodie "
                       "and ")};
    // A zero side takes the other location; e.g. origin 0 and destination 5 show location 5 as
    // both Origem and Destino.
    if (Externas) {
        sql << QStringLiteral("((la1.codarmazenamento = movstqinterna.localorigem) or  "
                              "(movstqinterna.localorigem = 0 and la1.codarmazenamento = "
                              "movstqinterna.localdestino))  and ")
            << QStringLiteral("((la2.codarmazenamento = movstqinterna.localdestino) or "
                              "(movstqinterna.localdestino = 0 and la2.codarmazenamento = "
                              "movstqinterna.localorigem)) and ");
    } else {
        // Each side must match its own location row, so, as the header says, a move from or to
        // location 0 is left out.
        sql << QStringLiteral("LA1.codarmazenamento = movstqinterna.localorigem and ")
            << QStringLiteral("LA2.codarmazenamento = movstqinterna.localDestino and ");
    }
    sql << QStringLiteral("movstqinterna.codempresa = la1.codempresa and movstqinterna.codempresa "
                          "= la2.codempresa order by datahora ");
    return sql;
}

TPeriodo PeriodoDatas(bool Filtrar, const QDate& Inicial, const QDate& Final) {
    // Unfiltered, the bounds 1600-01-01 and 2500-01-01 take in any move dated between them.
    if (!Filtrar)
        return {QDate(1600, 1, 1).startOfDay(), QDate(2500, 1, 1).startOfDay()};
    // Both bounds are midnight, so moves later in the final date's own day fall outside; a final
    // date of tomorrow takes in all of today.
    return {Inicial.startOfDay(), Final.startOfDay()};
}
