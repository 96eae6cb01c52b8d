/*
 * Builds the settings, parameters and per-column money flags that the stock list prints hand to
 * the report, one builder per list. Each builder translates its settings lines and gives the
 * item's company, family and code as name and value pairs. Flags are one "1" or "0" per column of
 * the given grid, in grid order. OrdenaColunasImpressao aligns a print grid with the visible one.
 */
#include "stock/prints/listasimpressao.h"

#include "services/uFormatos.h"
#include "text/format.h"
#include "ui/dbgrid.h"

using kovrel::ui::GridColumn;
using kovrel::ui::TDBGrid3D;

namespace {

QStringList ParametrosItem(const TItemImpressao& Item) {
    // Names and values alternate: name, value, name, value.
    return {QStringLiteral("xCodEmpresa"), QString::number(Item.CodEmpresa),
            QStringLiteral("xCodFamilia"), QString::number(Item.CodFamilia),
            QStringLiteral("xCodIE"),      Item.CodIE};
}

QStringList Traduzidas(TTraducao Traduz, const QStringList& Linhas) {
    QStringList t;
    // Every line is translated with message number 0, that is none.
    for (const QString& l : Linhas)
        t << Traduz(l, 0);
    return t;
}

QStringList Flags(const TDBGrid3D& Grade, bool (*Moeda)(const QString&)) {
    QStringList f;
    for (int i = 0; i < Grade.columnCount(); ++i)
        f << (Moeda(Grade.column(i).fieldName.toUpper()) ? QStringLiteral("1")
                                                         : QStringLiteral("0"));
    return f;
}

bool ColunaMoeda(const QString& Campo) {
    return Campo == u"PRECOTOTAL" || Campo == u"PRECOCUSTO";
}

bool Nenhuma(const QString&) {
    return false;
}

} // namespace

TListaImpressao ListaPendencias(const TItemImpressao& Item, TTraducao Traduz) {
    TListaImpressao l;
    // Only the title takes message number 7; the pending list sets no column flags.
    l.Configuracao << Traduz(QStringLiteral("Relatório de Empenho/Faltante"), 7)
                   << Traduzidas(Traduz,
                                 {QStringLiteral(" Família: ") + QString::number(Item.CodFamilia) +
                                      QStringLiteral(" Item: ") + Item.CodIE,
                                  QStringLiteral("1"), QStringLiteral("QTDADEFALTANTE"),
                                  QStringLiteral("EMPENHO")});
    l.Parametros = ParametrosItem(Item);
    return l;
}

TListaImpressao ListaMovimentos(bool Entradas, const TItemImpressao& Item, const QDate& LimInf,
                                const QDate& LimSup, const TDBGrid3D& Grade, TTraducao Traduz) {
    TListaImpressao l;
    const QString titulo =
        (Entradas ? QStringLiteral("Entradas item ") : QStringLiteral("Saídas item ")) +
        Item.Titulo + QStringLiteral(" - de: ") + kovrel::text::dateToStr(LimInf) +
        QStringLiteral(" até: ") + kovrel::text::dateToStr(LimSup);
    l.Configuracao = Traduzidas(Traduz, {titulo, QString(), QStringLiteral("1"),
                                         QStringLiteral("QTDADE"), QStringLiteral("PRECOTOTAL")});
    // The dates follow the item's three pairs as two more name and value pairs.
    l.Parametros = ParametrosItem(Item) << QStringLiteral("xLimInf") << DataOracle(LimInf)
                                        << QStringLiteral("xLimSup") << DataOracle(LimSup);
    // Only PRECOTOTAL and PRECOCUSTO columns are flagged as money.
    l.Colunas = Flags(Grade, ColunaMoeda);
    return l;
}

TListaImpressao ListaCompras(const TItemImpressao& Item, const TDBGrid3D& Grade, TTraducao Traduz) {
    TListaImpressao l;
    l.Configuracao =
        Traduzidas(Traduz, {QStringLiteral("Compras do item ") + Item.Titulo, QString(),
                            QStringLiteral("0"), QStringLiteral("QTDADECOMPRAS")});
    l.Parametros = ParametrosItem(Item);
    // Purchases and production mark no column as money, though each still gets one "0" per column.
    l.Colunas = Flags(Grade, Nenhuma);
    return l;
}

TListaImpressao ListaProducao(const TItemImpressao& Item, const TDBGrid3D& Grade,
                              TTraducao Traduz) {
    TListaImpressao l;
    l.Configuracao = Traduzidas(
        Traduz, {QStringLiteral("Produção do item ") + Item.Titulo, QString(), QStringLiteral("0"),
                 QStringLiteral("QTDADEPROG"), QStringLiteral("QTDADEPROD")});
    l.Parametros = ParametrosItem(Item);
    l.Colunas = Flags(Grade, Nenhuma);
    return l;
}

void OrdenaColunasImpressao(TDBGrid3D& Impressao, const TDBGrid3D& Visivel) {
    // Worked case: visible A,B,C and print C,A,B. At i=0, A is at j=1, so they swap to A,C,B. At
    // i=1, B is at j=2, giving A,B,C. At i=2, C is already in place and takes only the width. A
    // visible field the print grid lacks leaves position i and its width as they were.
    for (int i = 0; i < Visivel.columnCount() && i < Impressao.columnCount(); ++i) {
        const QString campo = Visivel.column(i).fieldName.toUpper();
        for (int j = 0; j < Impressao.columnCount(); ++j) {
            if (Impressao.column(j).fieldName.toUpper() != campo)
                continue;
            // Both columns are copied before either set, so the swap loses neither.
            GridColumn a = Impressao.column(i);
            GridColumn b = Impressao.column(j);
            b.width = Visivel.column(i).width;
            Impressao.setColumn(i, b);
            if (j != i)
                Impressao.setColumn(j, a);
            break;
        }
    }
}
