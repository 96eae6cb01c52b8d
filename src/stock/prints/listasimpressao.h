#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovrel::ui {
class TDBGrid3D;
}

// What a list print hands the fixed-style report: its settings (title,
// header text, orientation, sub-totalled fields), its parameters (name
// line, value line) and a money flag per column of the grid.
struct TListaImpressao {
    QStringList Configuracao;
    QStringList Parametros;
    QStringList Colunas;
};

// The item a print is for.
struct TItemImpressao {
    qint64 CodEmpresa = 0;
    int CodFamilia = 0;
    QString CodIE;
    QString Titulo;
};

// Each settings line passes through this translation (form name, text,
// message number; 0 = none).
using TTraducao = QString (*)(const QString& Texto, int Numero);

TListaImpressao ListaPendencias(const TItemImpressao& Item, TTraducao Traduz);
// Entries (Entradas) or exits (not): the period's dates in the titles and
// the parameters; the columns "PRECOTOTAL" and "PRECOCUSTO" as money.
TListaImpressao ListaMovimentos(bool Entradas, const TItemImpressao& Item, const QDate& LimInf,
                                const QDate& LimSup, const kovrel::ui::TDBGrid3D& Grade,
                                TTraducao Traduz);
TListaImpressao ListaCompras(const TItemImpressao& Item, const kovrel::ui::TDBGrid3D& Grade,
                             TTraducao Traduz);
TListaImpressao ListaProducao(const TItemImpressao& Item, const kovrel::ui::TDBGrid3D& Grade,
                              TTraducao Traduz);

// Puts the print grid's columns in the visible grid's order: for each
// visible position i, a print column of the same field (upper-cased)
// changes place with print column i, which then takes visible column
// i's width. Positions past the print grid's last column stay.
void OrdenaColunasImpressao(kovrel::ui::TDBGrid3D& Impressao, const kovrel::ui::TDBGrid3D& Visivel);
