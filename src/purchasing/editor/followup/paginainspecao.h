#pragma once

#include "db/query.h"
#include "purchasing/editor/followup/inspecaooc.h"

#include <QObject>
#include <functional>

class QWidget;
class QGroupBox;
class QAbstractButton;
namespace kovrel::ui {
class RadioGroup;
}

// The editor's "Inspeção" page: its controls, found by name under the
// form, show one TInspecaoOC and give it back. The users who confirmed
// the receipt and authorised the disposition are kept by code; the
// panels only show their names and dates.
class TPaginaInspecao : public QObject {
    Q_OBJECT
public:
    struct Acoes {
        std::function<void()> Modificado;     // the user changed the inspection
        std::function<void()> HabilitaSalvar; // the attachment's name changed
    };

    TPaginaInspecao(QWidget& Formulario, Acoes Acoes);

    // Puts the inspection into the controls without reporting changes.
    void Mostra(const TInspecaoOC& Inspecao);
    // Shows the stored inspection of the order (qInspecaoOC on the ERP
    // connection of dmDados), or an empty one.
    void Carrega(int CodOC, int CodEmpresa);
    // The inspection as the controls hold it.
    TInspecaoOC Le() const;

    // "Confirmar Inspeção de Recebimento" and "Autorizar disposição": on
    // "Sim" to their question the user and today are stamped.
    void btConfirmaInspecaoClick();
    void btConfirmaDisposicaoClick();
    void bAbrirClick();

private:
    template <class T> T* Controle(const char* Nome) const;
    void Altera();
    // "Abrir" is enabled exactly when there is an attachment's name.
    void HabilitaAbrir();

    QWidget& form_;
    Acoes acoes_;
    kovrel::db::Query qInspecaoOC_;
    bool mostrando_ = false;
    int codRecebimento_ = 0;
    QDate dataRecebimento_;
    int codDisposicao_ = 0;
    QDate dataDisposicao_;
};
