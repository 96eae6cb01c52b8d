/*
 * Fills a check list with the grid's numeric columns in grid order, leaving it empty without a
 * grid or dataset. Each column takes its saved mark from the pair of lists, or is appended to both
 * lists with the default mark.
 */
#include "reportdesigner/dialogs/camposnumericos.h"

#include "db/dataset.h"
#include "reportdesigner/model/colunanumerica.h"
#include "reportdesigner/model/listasrelatorio.h"
#include "ui/checklist.h"
#include "ui/dbgrid.h"

void MostraCamposNumericos(kovrel::ui::CheckListBox& Lista, const kovrel::ui::TDBGrid3D* Grade,
                           QStringList& Campos, QStringList& Marcas, const QString& Padrao) {
    Lista.clear();
    if (!Grade || !Grade->dataset())
        return;
    for (int i = 0; i < Grade->columnCount(); ++i) {
        const QString nome = Grade->column(i).fieldName;
        const kovrel::db::Field* campo = Grade->dataset()->findField(nome);
        if (!campo || !ColunaNumerica(campo->dataType()))
            continue;
        const int pos = PosicaoSemCaixa(Campos, nome);
        // A saved mark counts as checked only when it reads as exactly 1; a missing or non-numeric
        // mark raises MarcaInteira's conversion error.
        if (pos >= 0) {
            Lista.addItem(Campos[pos], MarcaInteira(Marcas.value(pos)) == 1);
        } else {
            Campos << nome;
            Marcas << Padrao;
            Lista.addItem(nome, Padrao == QLatin1String("1"));
        }
    }
}
