#pragma once

#include "ui/form.h"

namespace kovrel::ui {
class TDateEdit;
}

// The period of the printed cost-centre report: on each showing a window
// of 31 days centred on today. One instance is kept.
class TfCentroCustosData : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uCentroCustosData")
public:
    explicit TfCentroCustosData(QWidget* parent = nullptr);

    // The limits as date-times of the original (days since 30/12/1899).
    double LimiteInferior() const;
    double LimiteSuperior() const;

    kovrel::ui::TDateEdit* dtLimInf = nullptr;
    kovrel::ui::TDateEdit* dtLimSup = nullptr;

protected:
    void formShow() override;
};

// The application's period dialog, made on first use.
TfCentroCustosData& fCentroCustosData();
