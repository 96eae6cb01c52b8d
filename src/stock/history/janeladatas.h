#pragma once

#include "stock/history/sqlmovinterna.h"

#include <QString>
#include <functional>

class QCheckBox;
class QDateEdit;
namespace kovrel::ui {
class Form;
}

// The date window the two history screens share: "Inicial:", "Final:"
// and "Filtrar Datas". A change to a valid window (or of the box) runs
// the screen's refresh; an initial date after the final one is refused
// with one box (message 1 under the screen's name), after which the
// screen is active again (its activation resets the window and
// refreshes) and the focus goes back to the picker.
class TJanelaDatas {
public:
    TJanelaDatas(kovrel::ui::Form& Tela, QDateEdit& Inicial, QDateEdit& Final, QCheckBox& Filtrar,
                 std::function<void()> Atualiza, std::function<void()> Ativa);

    // Today - 180 days .. today + 1 day, without refreshing.
    void Reinicia();
    TPeriodo Periodo() const;

private:
    bool Valida(QDateEdit& Picker);

    kovrel::ui::Form& Tela_;
    QDateEdit& Inicial_;
    QDateEdit& Final_;
    QCheckBox& Filtrar_;
    std::function<void()> Atualiza_;
    std::function<void()> Ativa_;
    bool avisando_ = false; // the box is up: the picker's own exit asks nothing more
};
