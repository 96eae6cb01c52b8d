/*
 * Joins the statement's parts in SQL order. Conditions are joined with AND, and WHERE and GROUP BY
 * are left out when their lists are empty.
 */
#include "services/uInstrucaoSQL.h"

QString TInstrucaoSQL::Texto() const {
    QString sql = distinto ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += colunas.join(QStringLiteral(", "));
    sql += QStringLiteral(" FROM ") + tabelas.join(QStringLiteral(", "));
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    if (!agrupamento.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + agrupamento.join(QStringLiteral(", "));
    return sql;
}
