#pragma once

#include "ui/form.h"

#include <QList>
#include <QRect>
#include <QString>
#include <memory>

class QFrame;
class QPushButton;
class TOrigemPesquisa;

namespace Ui {
class TfrmPesquisa;
}
namespace kovrel::ui {
class TDBGrid3D;
}

// The popup of the lookup edit: the matches in a grid, "Confirmar",
// "Cancelar" and "Novo...", which opens the registration form named by the
// lookup's rlFormInclusao. The Insert key, anywhere in the popup, runs the
// inclusion without closing it.
//
// A registration form is a form class registered by name in the
// application's class registry. It is created with the application as
// owner and shown modally; closing with mrOk, it hands back the key of the
// record it stored in its "HelpFile" property.
class TfrmPesquisa : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "FormPesquisa")
public:
    explicit TfrmPesquisa(QWidget* parent = nullptr);
    ~TfrmPesquisa() override;

    QFrame* pnDetalhes;
    kovrel::ui::TDBGrid3D* grdPesquisa;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;
    QPushButton* btnNovo;
    // The lookup that opened the popup; its query is the grid's data.
    TOrigemPesquisa* Pesquisa = nullptr;

    // No registration form: "Novo..." hidden, the other two buttons 96
    // pixels further right, minimum width 200.
    void SemInclusao();
    // Places the anchored controls for the current size (a hidden form
    // gets its resize event only when shown).
    void AjustaControles();
    // Opens the registration form; on OK reopens the lookup query and
    // selects the new key.
    void IncluiRegistro();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A control anchored to its parent's edges: the distances kept from
    // the designed layout.
    struct Ancora {
        QWidget* controle;
        bool todosOsLados; // else right and bottom only
        int esquerda, topo, direita, base;
    };
    void ancora(QWidget* controle, bool todosOsLados);

    std::unique_ptr<Ui::TfrmPesquisa> ui_;
    QList<Ancora> ancoras_;
};

// A new form of the registered class of that name, with the application as
// owner; null when no class has that name (a blank one included).
QWidget* CriaFormulario(const QString& Nome);
// Closes and reopens the lookup's query with the same statement.
void ReabreConsulta(TOrigemPesquisa& Pesquisa);
