#pragma once

#include "stock/actions/itemconciliacao.h"
#include "ui/form.h"

#include <memory>

class QPushButton;
namespace Ui {
class TfAltEmpenhoItem;
}
namespace kovrel::ui {
class TNumEdit;
}

// " FENKWin - Alteração do Empenho do Item": lowers the commitment of the
// current pendency; what it releases (in stock units, through the line's
// exit coefficient) goes back to the pendency's shortage.
class TfAltEmpenhoItem : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uAltEmpenhoItem")
public:
    explicit TfAltEmpenhoItem(const TItemConciliacao& Item, QWidget* parent = nullptr);
    ~TfAltEmpenhoItem() override;

    void btOKClick();

    kovrel::ui::TNumEdit* eNovoEmpenho;
    QPushButton *btOk, *btCancelar;

private:
    void Recusa(int Numero, const QString& Texto);

    std::unique_ptr<Ui::TfAltEmpenhoItem> ui_;
    TItemConciliacao Item_;
};
