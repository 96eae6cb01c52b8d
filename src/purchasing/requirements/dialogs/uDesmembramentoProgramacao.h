#pragma once

#include "ui/form.h"

#include <memory>

class QPushButton;
namespace Ui {
class TFDesmembramentoProgramacao;
}
namespace kovrel::ui {
class TNumEdit;
}

// "Informe a quantidade:": the quantity of one part of a split. Made,
// shown modally and freed by the split dialog for each new part.
class TFDesmembramentoProgramacao : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uDesmembramentoProgramacao")
public:
    explicit TFDesmembramentoProgramacao(QWidget* parent = nullptr);
    ~TFDesmembramentoProgramacao() override;

    // The quantity confirmed with "Ok"; 0 until then.
    double Quantidade() const { return Quantidade_; }

    void btOkClick();

    kovrel::ui::TNumEdit* neqtdade;
    QPushButton* btOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void neqtdadeKeyUp();

    std::unique_ptr<Ui::TFDesmembramentoProgramacao> ui_;
    double Quantidade_ = 0;
};
