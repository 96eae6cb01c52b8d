/*
 * Passes grid personalisation to the dialog the main program made, or else to the host's
 * replacement, and keeps the grid in GradeConfig while the dialog works on it.
 */
#include "services/uConfigGrid.h"

#include "host/personalizacaogrid.h"
#include "services/uTrataErro.h"

TformConfigGrid* formConfigGrid = nullptr;
QPointer<kovrel::ui::TDBGrid3D> GradeConfig;

TformConfigGrid::TformConfigGrid(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("formConfigGrid"), parent) {
    LigaTrataErro(*this);
}

TformConfigGrid::~TformConfigGrid() = default;

void TformConfigGrid::PersonalizaGrid(kovrel::ui::TDBGrid3D* Grade) {
    GradeConfig = Grade;
    lista_ = std::make_unique<QStringList>();
    // The list is freed when PersonalizaGrid returns, also when showModal throws.
    struct Libera {
        std::unique_ptr<QStringList>& lista;
        ~Libera() { lista.reset(); }
    } libera{lista_};
    showModal();
}

void AbrePersonalizacaoGrid(kovrel::ui::TDBGrid3D* Grade) {
    if (!Grade)
        return;
    // A dialog made by the main program comes before the host's replacement.
    if (formConfigGrid)
        formConfigGrid->PersonalizaGrid(Grade);
    else
        kovrel::host::PersonalizacaoGrid::instance().mostra(*Grade);
}
