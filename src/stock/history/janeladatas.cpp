/*
 * Turns two date pickers and a filter box into one date window for a history screen. A picker
 * change that keeps the initial date no later than the final one runs the screen's refresh
 * callback. An inverted window raises one error box, runs the activation callback and puts the
 * focus back on that picker. The box enables or disables both pickers and refreshes.
 */
#include "stock/history/janeladatas.h"

#include "services/uTradutor.h"
#include "ui/form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QScopedValueRollback>

using kovrel::ui::Form;

TJanelaDatas::TJanelaDatas(Form& Tela, QDateEdit& Inicial, QDateEdit& Final, QCheckBox& Filtrar,
                           std::function<void()> Atualiza, std::function<void()> Ativa)
    : Tela_(Tela), Inicial_(Inicial), Final_(Final), Filtrar_(Filtrar),
      Atualiza_(std::move(Atualiza)), Ativa_(std::move(Ativa)) {
    for (QDateEdit* d : {&Inicial_, &Final_}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        Tela_.connectChange(d, &QDateEdit::dateChanged, [this, d] {
            if (Valida(*d))
                Atualiza_();
        });
        // Leaving a picker only checks the window; the refresh comes from dateChanged alone.
        Tela_.connectChange(d, &QDateEdit::editingFinished, [this, d] { Valida(*d); });
    }
    Tela_.connectChange(&Filtrar_, &QCheckBox::clicked, [this] {
        Inicial_.setEnabled(Filtrar_.isChecked());
        Final_.setEnabled(Filtrar_.isChecked());
        Atualiza_();
    });
}

void TJanelaDatas::Reinicia() {
    // The loading scope keeps the two setDate calls from running the refresh, as the header
    // promises.
    Form::LoadingScope carga(Tela_);
    const QDate hoje = QDate::currentDate();
    Inicial_.setDate(hoje.addDays(-180));
    Final_.setDate(hoje.addDays(1));
}

TPeriodo TJanelaDatas::Periodo() const {
    return PeriodoDatas(Filtrar_.isChecked(), Inicial_.date(), Final_.date());
}

bool TJanelaDatas::Valida(QDateEdit& Picker) {
    // Equal date-times pass, so a one-day window is valid.
    if (Inicial_.dateTime() <= Final_.dateTime())
        return true;
    // The box takes the focus from the picker, whose exit comes back here.
    if (avisando_)
        return false;
    {
        // The flag returns to false when the box closes, so the next inverted window warns again.
        const QScopedValueRollback<bool> aviso(avisando_, true);
        Mensagem(Tela_.objectName(),
                 QStringLiteral("A data inicial deverá ser menor que a data final."),
                 kovrel::ui::MsgDlgType::Error, QStringLiteral("FenkWin"), 1);
    }
    // The activation resets the window, so the invalid dates do not stay on screen.
    Ativa_();
    Picker.setFocus();
    return false;
}
