// The record filter the report designer installs with the main form.
#include "db/dataset.h"
#include "services/uFENK.h"

#include <QComboBox>
#include <QLineEdit>

bool TfFENK::FiltroContem(const kovrel::db::Dataset& DataSet) {
    const QString texto = DataSet.fieldByName(cbCampoPesquisa->currentText())->asString().toUpper();
    const QString procura = edPesquisa->text().toUpper();
    // An empty search text matches nothing.
    return !procura.isEmpty() && texto.contains(procura);
}
