/*
 * Builds the group-column combo items from the query assistant's sort list, finds a group header's
 * starting title in the result grid, and converts a flag line to an integer.
 */
#include "reportdesigner/model/itensgrupo.h"

#include "query/model/listas.h"
#include "reportdesigner/model/colunasgrade.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "text/exception.h"
#include "ui/dbgrid.h"

QStringList ItensDeGrupo() {
    QStringList itens;
    // Items keep the sort list's order, duplicates included.
    for (const TReg& reg : ListaClassificado) {
        QString item = reg.Campo;
        for (const TRegistroAvancado& av : ListaCampoAvancado)
            if (av.Expressao == reg.Campo)
                item = av.Titulo;
        itens << item;
    }
    return itens;
}

QString TituloDoGrupo(const kovrel::ui::TDBGrid3D* Grade, const QString& Item) {
    const int coluna = PrimeiraColunaDaGrade(Grade, Item);
    return coluna >= 0 ? Grade->columnTitle(coluna) : Item;
}

int MarcaInteira(const QString& Marca) {
    bool ok = false;
    // The text is trimmed first, so " 1 " gives 1; an empty line or "1.0" fails and throws.
    const int valor = Marca.trimmed().toInt(&ok);
    if (!ok)
        throw kovrel::EConvertError::invalidInteger(Marca);
    return valor;
}
