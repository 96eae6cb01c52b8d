#pragma once

#include <QString>
#include <QStringList>

// The query as the generator reads it from the wizard's controls (named
// after them): the wizard fills one from its lists, memos and boxes.
struct TDefinicaoConsulta {
    QStringList lbUtilizadosCampos; // one entry per output column: T.C or a computed expression
    QStringList lbTituloCampo;      // the title of each output column, same order
    QString mmFiltro;               // WHERE condition in pseudo-text, used whole
    bool cbUpper = false;           // ticked: text comparisons respect case
    bool chkDistinct = false;
    QStringList lbRelacionamentos; // "T1.C1 = T2.C2", the outer side marked "(+)"
    QStringList lbClassificados;   // sort entries
    int rgClassificacao = 0;       // 0 "Ascendente", 1 "Descendente"
    QStringList lbTotalizados;     // GROUP BY entries
    QString mmTotAvancado;         // HAVING condition in pseudo-text
};
