/*
 * Finds result-grid columns by field name, ignoring case, and resolves a column to the dataset
 * field with that name. The numeric check therefore follows the dataset's field type, not the
 * column. Every lookup goes through a bounds check against the column count.
 */
#include "reportdesigner/model/colunasgrade.h"

#include "db/dataset.h"
#include "reportdesigner/model/colunanumerica.h"
#include "ui/dbgrid.h"

namespace {

int ColunasDaGrade(const kovrel::ui::TDBGrid3D* Grade) {
    // A null grid counts as having no columns, so every lookup on it gives -1, an empty name or
    // null.
    return Grade ? Grade->columnCount() : 0;
}

} // namespace

QString NomeDaColuna(const kovrel::ui::TDBGrid3D* Grade, int Coluna) {
    if (Coluna < 0 || Coluna >= ColunasDaGrade(Grade))
        return {};
    return Grade->column(Coluna).fieldName;
}

int PrimeiraColunaDaGrade(const kovrel::ui::TDBGrid3D* Grade, const QString& Nome) {
    for (int c = 0; c < ColunasDaGrade(Grade); ++c)
        if (NomeDaColuna(Grade, c).compare(Nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int UltimaColunaDaGrade(const kovrel::ui::TDBGrid3D* Grade, const QString& Nome) {
    for (int c = ColunasDaGrade(Grade) - 1; c >= 0; --c)
        if (NomeDaColuna(Grade, c).compare(Nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

const kovrel::db::Field* CampoDaColuna(const kovrel::ui::TDBGrid3D* Grade, int Coluna) {
    if (Coluna < 0 || Coluna >= ColunasDaGrade(Grade) || !Grade->dataset())
        return nullptr;
    // The field is found by the column's field name; a name the dataset lacks gives null, and such
    // a column is then not numeric.
    return Grade->dataset()->findField(NomeDaColuna(Grade, Coluna));
}

bool ColunaNumericaDaGrade(const kovrel::ui::TDBGrid3D* Grade, int Coluna) {
    const kovrel::db::Field* campo = CampoDaColuna(Grade, Coluna);
    return campo && ColunaNumerica(campo->dataType());
}
