// Follow-up, receipt inspection and printing of the purchase-order editor.
#include "purchasing/editor/fOrdemCompra.h"

#include "ui/radiogroup.h"
#include "ui_fOrdemCompra.h"

// filled by the follow-up work
void TfOrdemCompra::CarregaFollowUp() {}

// filled by the follow-up work
void TfOrdemCompra::CarregaInspecao() {}

// filled by the follow-up work
void TfOrdemCompra::LimpaInspecao() {
    for (QLabel* p :
         {ui().pnRecebimento, ui().pnDTRecebimento, ui().pnDisposicao, ui().pnDTDisposicao})
        p->clear();
}

// filled by the follow-up work
void TfOrdemCompra::sbImprimirClick() {}
