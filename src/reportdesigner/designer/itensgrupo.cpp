/*
 * Turns the query assistant's sort and computed columns into what the group dialogs show and read:
 * a group-column combo's items, a group's header title from the report grid, and a saved check
 * mark as an integer.
 */
#include "reportdesigner/designer/itensgrupo.h"

#include "query/model/listas.h"
#include "reportdesigner/builder/colunasgrade.h"
#include "reportdesigner/designer/Relat.h"
#include "reportdesigner/designer/listasrelatorio.h"
#include "text/exception.h"
#include "ui/dbgrid.h"

QStringList ItensDeGrupo() {
    QStringList itens;
    for (const TReg& reg : ListaClassificado) {
        QString item = reg.Campo;
        for (const TRegistroAvancado& av : ListaCampoAvancado)
            if (av.Expressao == reg.Campo)
                item = av.Titulo;
        itens << item;
    }
    return itens;
}

QString TituloDoGrupo(const QString& Item) {
    const int coluna = PrimeiraColunaDaGrade(GradeRelatorio, Item);
    // A negative index means no grid column shows the item, so its own text becomes the title.
    return coluna >= 0 ? GradeRelatorio->columnTitle(coluna) : Item;
}

int MarcaInteira(const QString& Marca) {
    bool ok = false;
    const int valor = Marca.trimmed().toInt(&ok);
    // Spaces are trimmed first, so " 1 " gives 1; text such as "x" raises the conversion error
    // rather than returning 0.
    if (!ok)
        throw kovrel::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Marca));
    return valor;
}
