#pragma once

#include <QDateTime>
#include <QStringList>

// The lines of one item's internal-moves statement; with `Externas`, a
// move from or to location 0 (outside stock) shows too, with its other
// location on both sides.
QStringList SQLMovstqInterna(bool Externas);

// The period a date-bounded list reads: the two dates when filtered,
// otherwise everything from 1600 to 2500.
struct TPeriodo {
    QDateTime Inicial, Final;
};
TPeriodo PeriodoDatas(bool Filtrar, const QDate& Inicial, const QDate& Final);
