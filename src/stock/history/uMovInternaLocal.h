#pragma once

#include "ui/form.h"

#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TJanelaDatas;
namespace Ui {
class TfMovInternaLocal;
}
namespace kovrel::ui {
class LookupCombo;
class TDBGrid3D;
} // namespace kovrel::ui

// "FENKWin - Transferências Internas" of one storage location: the
// internal moves into it and out of it in a period.
class TfMovInternaLocal : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uMovInternaLocal")
public:
    explicit TfMovInternaLocal(QWidget* parent = nullptr);
    ~TfMovInternaLocal() override;

    void RecebeLocal(int CodArmazenamento);
    // Resets the date window and refreshes.
    void FormActivate();
    void CarregaListaLocais();
    void AbreListas();

    kovrel::ui::LookupCombo* dblcbLocalArmazenamento;
    QDateEdit *dtpDataInicial, *dtpDataFinal;
    QCheckBox* cbDatas;
    kovrel::ui::TDBGrid3D *dbgDe, *DbgPara;
    QPushButton* btFechar;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfMovInternaLocal> ui_;
    std::unique_ptr<TJanelaDatas> Datas_;
};

// The screen of a location, made, shown modally and freed.
void MostraMovInternaLocal(int CodArmazenamento);
