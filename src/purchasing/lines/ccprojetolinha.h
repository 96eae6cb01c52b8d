#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QToolButton;

namespace kovrel::ui {
class Form;
}

// The project cost centre of a purchase-order line, shared by the item and
// the service dialogs: the edit, its "..." picker and the code it holds
// (the edit's Tag: 0 none, -1 a code typed that is not registered).
// Leaving the edit checks a typed code with V_ACHA_CCPROJETO.
class TCCProjetoLinha : public QObject {
public:
    TCCProjetoLinha(kovrel::ui::Form& form, QLineEdit* edit, QToolButton* botao);

    int Tag() const { return tag_; }
    void Limpa();
    // "...": the projects tree of the picker.
    void btCCProjetoClick();
    // Leaving the edit (also run by OK when the typed text was not checked).
    void edCCProjetoExit();
    // The typed text has not been checked yet.
    bool Pendente() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Aviso(int numero, const QString& texto);

    kovrel::ui::Form& form_;
    QLineEdit* edit_;
    int tag_ = 0;
    QString verificado_; // the text the tag stands for
};
