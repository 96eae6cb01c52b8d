#pragma once

#include "ui/form.h"

class QCheckBox;

// The ERP's options form of the purchase-order search. The main program
// makes it; the module reads its one option.
class TfOpcoesPesquisaOC : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uOpcoesPesquisaOC")
public:
    explicit TfOpcoesPesquisaOC(QWidget* parent = nullptr);

    // Checked: the search grid colours each order by its state
    // (DesenhaCelulaOC).
    QCheckBox* cbCoresOC = nullptr;
};

// Null while the main program has not made it (the option is then off).
extern TfOpcoesPesquisaOC* fOpcoesPesquisaOC;
