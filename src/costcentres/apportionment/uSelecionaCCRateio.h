#pragma once

#include "costcentres/selector/seletorcentrocustos.h"

// The project picker of the apportionment line dialog: the projects tree,
// no apportionment of its own. "&Cancelar" returns "*" at once.
class TfSelecionaCCRateio : public TSeletorCentroCustos {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uSelecionaCCRateio")
public:
    explicit TfSelecionaCCRateio(QWidget* parent = nullptr);
    ~TfSelecionaCCRateio() override;

    void bInserirClick();
    void bCancelarClick();

protected:
    void formShow() override;
};
