// The data-export library: records the grid it is handed (its name, its
// columns' fields and titles, its rows) and the data module's address.
#include "host/exports.h"
#include "record.h"
#include "ui/dbgrid.h"

#include <QJsonArray>

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ExportaDados(kovrel::ui::TDBGrid3D* grade, TdmDados* dados) {
    using namespace kovrel::doubles;
    QJsonObject g;
    if (grade) {
        QJsonArray campos, titulos;
        for (int i = 0; i < grade->columnCount(); ++i) {
            campos.append(grade->column(i).fieldName);
            titulos.append(grade->columnTitle(i));
        }
        g = {{"nome", grade->objectName()},
             {"campos", campos},
             {"titulos", titulos},
             {"linhas", grade->rowCount()}};
    }
    record("Dexlo", kovrel::host::kExportaDados,
           {{"grade", grade ? QJsonValue(g) : QJsonValue()},
            {"dados", QString::number(reinterpret_cast<quintptr>(dados), 16)}});
}
