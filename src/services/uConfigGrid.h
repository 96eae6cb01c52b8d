#pragma once

#include "ui/dbgrid.h"
#include "ui/form.h"

#include <QPointer>
#include <QStringList>
#include <memory>

// The ERP's grid-personalisation dialog ("Personalização das telas de
// dados"). The main program makes it (a descendant with the dialog's
// contents); the module enters it through PersonalizaGrid.
class TformConfigGrid : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uConfigGrid")
public:
    explicit TformConfigGrid(QWidget* parent = nullptr);
    ~TformConfigGrid() override;

    // Keeps Grade in GradeConfig for the dialog, makes the dialog's working
    // text list, shows the dialog modally and frees the list afterwards.
    void PersonalizaGrid(kovrel::ui::TDBGrid3D* Grade);

    // The working text list; exists only while the dialog is shown.
    QStringList* Lista() const { return lista_.get(); }

private:
    std::unique_ptr<QStringList> lista_;
};

// Set by the main program; null when it has not made the dialog.
extern TformConfigGrid* formConfigGrid;

// Hands Grade to the main program's dialog: formConfigGrid when the main
// program made it, else what the main program offers in its place
// (host/personalizacaogrid.h); nothing when it offers neither.
void AbrePersonalizacaoGrid(kovrel::ui::TDBGrid3D* Grade);
// The grid being personalised.
extern QPointer<kovrel::ui::TDBGrid3D> GradeConfig;
