/*
 * Builds the month list and the totals line of the movement chart.
 */
#include "stock/chart/mesesgrafico.h"

#include "text/format.h"

QList<TMesGrafico> MesesDoPeriodo(const QDate& LimInf, const QDate& LimSup) {
    QList<TMesGrafico> meses;
    if (!LimInf.isValid() || !LimSup.isValid())
        return meses;
    // Both ends are moved to the first of their month: 15/01/2013 to 03/03/2013 gives 1/2013,
    // 2/2013 and 3/2013.
    const QDate ultimo(LimSup.year(), LimSup.month(), 1);
    for (QDate mes(LimInf.year(), LimInf.month(), 1); mes <= ultimo; mes = mes.addMonths(1))
        meses.append({mes, QStringLiteral("%1/%2").arg(mes.month()).arg(mes.year())});
    return meses;
}

QString RodapeTotais(const QList<double>& Entradas, const QList<double>& Saidas) {
    qint64 entradas = 0, saidas = 0;
    // Each value is rounded first: 2.4 and 3.7 add up to 6.
    for (const double v : Entradas)
        entradas += kovrel::text::roundHalfEven(v);
    for (const double v : Saidas)
        saidas += kovrel::text::roundHalfEven(v);
    return QStringLiteral("Total Entradas: %1 / Total Saídas: %2").arg(entradas).arg(saidas);
}
