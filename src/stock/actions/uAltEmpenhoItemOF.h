#pragma once

#include "stock/actions/itemconciliacao.h"
#include "ui/form.h"

#include <memory>

class QPushButton;
namespace Ui {
class TfAltEmpenhoItemOF;
}
namespace kovrel::db {
class Query;
}
namespace kovrel::ui {
class LookupCombo;
class TNumEdit;
} // namespace kovrel::ui

// " FENKWin - Alteração do Empenho do Item OF": lowers the commitment of
// a production order's pendency of a produced item and, when another
// document with a shortage of the item is chosen, passes what it releases
// to that shortage.
class TfAltEmpenhoItemOF : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uAltEmpenhoItemOF")
public:
    explicit TfAltEmpenhoItemOF(const TItemConciliacao& Item, QWidget* parent = nullptr);
    ~TfAltEmpenhoItemOF() override;

    void FormActivate();
    void eNovoEmpenhoChange();
    void btOKClick();

    kovrel::ui::TNumEdit *eNovoEmpenho, *eDiferenca;
    kovrel::ui::LookupCombo* dblucbDocumento;
    QPushButton *btOk, *btCancelar;
    // The item's other shortages (dmDados's qEmpenhoFaltanteOF).
    kovrel::db::Query* qEmpenhoFaltanteOF;

protected:
    void formShow() override;

private:
    void Recusa(int Numero, const QString& Texto);

    std::unique_ptr<Ui::TfAltEmpenhoItemOF> ui_;
    TItemConciliacao Item_;
    double Empenho_ = 0;
};
