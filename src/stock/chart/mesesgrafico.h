#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The months of the movement chart's period: from the month of LimInf to
// the month of LimSup, one calendar month at a time, each with its first
// day and its label month + "/" + year ("3/2013"); none when the period
// is reversed.
struct TMesGrafico {
    QDate Inicio;
    QString Rotulo;
};
QList<TMesGrafico> MesesDoPeriodo(const QDate& LimInf, const QDate& LimSup);

// The chart's footer: each month's entry and exit rounded to a whole
// number before it is added.
QString RodapeTotais(const QList<double>& Entradas, const QList<double>& Saidas);
