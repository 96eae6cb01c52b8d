// The decision-cube print library: records the cube's address, the grid
// it is handed (its name and the text of its cells), the title, the
// integer, the company and the user.
#include "host/exports.h"
#include "record.h"

#include <QJsonArray>
#include <QTableWidget>

extern "C" __attribute__((visibility("default"))) void KOVREL_STDCALL
ImprimeCube(kovrel::cube::DecisionCube* cubo, QWidget* grade, char* titulo, std::int32_t tipo,
            TEmpresa* empresa, TUsuario* usuario) {
    using namespace kovrel::doubles;
    QJsonObject g;
    if (auto* tabela = qobject_cast<QTableWidget*>(grade)) {
        QJsonArray linhas;
        for (int r = 0; r < tabela->rowCount(); ++r) {
            QJsonArray linha;
            for (int c = 0; c < tabela->columnCount(); ++c) {
                const QTableWidgetItem* i = tabela->item(r, c);
                linha.append(i ? i->text() : QString());
            }
            linhas.append(linha);
        }
        g = {{"nome", tabela->objectName()}, {"celulas", linhas}};
    }
    record("Tarvik", kovrel::host::kImprimeCube,
           {{"cubo", QString::number(reinterpret_cast<quintptr>(cubo), 16)},
            {"grade", grade ? QJsonValue(g) : QJsonValue()},
            {"titulo", kovrel::host::readHostText(titulo)},
            {"tipo", tipo},
            {"empresa", ::kovrel::doubles::empresa(empresa)},
            {"usuario", ::kovrel::doubles::usuario(usuario)}});
}
