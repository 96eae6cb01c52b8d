#pragma once

#include "ui/form.h"

#include <memory>

class QLabel;
class QPushButton;
namespace Ui {
class TfAutorizaCheckListPos;
}
namespace kovrel::ui {
class TNumEdit;
}

// The quantity dialog: accepts a quantity above 0 and up to its maximum,
// compared at the edit's four decimals. Its caller sets the caption.
class TfAutorizaCheckListPos : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uAutorizaCheckListPos")
public:
    explicit TfAutorizaCheckListPos(QWidget* parent = nullptr);
    ~TfAutorizaCheckListPos() override;

    // The largest quantity accepted; the show puts it in the edit.
    void DefineQuantidadeMaxima(double Quantidade);
    double Quantidade() const;
    void btOkClick();

    kovrel::ui::TNumEdit* neQtdade;
    QLabel* lQtdade;
    QPushButton *btOk, *btCancela;

protected:
    void formShow() override;

private:
    std::unique_ptr<Ui::TfAutorizaCheckListPos> ui_;
    qint64 Maximo_ = 0; // x 10,000
};
