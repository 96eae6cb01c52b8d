#pragma once

#include "query/result/decisioncube.h"
#include "ui/form.h"

#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolButton;

namespace Ui {
class TformDecCube;
}
namespace kovrel::ui {
class TDBGrid3D;
class UpDownEdit;
} // namespace kovrel::ui
namespace kovrel::cube {
class DecisionGrid;
}

// The decision-cube window ("Decision Cube - FENKWin"): the result
// statement run again on dmGeralSQL's DecisionQuery1 and shown as a
// cross-tab of one summary at a time, titled like the result grid's
// columns. The grid also holds the summary shown (the decision source's
// part). Exists only while it is shown.
class TformDecCube : public kovrel::ui::Form {
    Q_OBJECT
    Q_CLASSINFO("Unidade", "uDecCube")
public:
    explicit TformDecCube(QWidget* parent = nullptr);
    ~TformDecCube() override;

    QToolButton* sbImprimir;
    QToolButton* sbFechar;
    QComboBox* cbInfoSelecionada;
    kovrel::ui::UpDownEdit* eTamCol;
    kovrel::cube::DecisionGrid* DecisionGrid1;
    QMenuBar* MainMenu1;
    QAction* Imprimir1; // "Imprimir..."
    QAction* Excel1;
    QAction* Word1;
    QAction* Sair1;
    QMenu* PopupMenu1;
    QAction* Imprimir2; // "Imprimir..."
    QAction* Fechar1;   // "&Fechar"
    kovrel::cube::DecisionCube DecisionCube1;

    // The result grid whose titles name the summaries, and the title the
    // print library gets.
    QPointer<kovrel::ui::TDBGrid3D> Grade;
    QString Titulo;

    void FormActivate();
    void FormDeactivate();
    void FormClose();
    void cbInfoSelecionadaChange();
    void eTamColChange();
    void sbImprimirClick();
    void sbFecharClick();
    void Sair1Click();
    void BitBtn1Click();

protected:
    void formShow() override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CriaMenus();

    std::unique_ptr<Ui::TformDecCube> ui_;
    // The summary of each entry of the combo.
    QList<int> resumos_;
};

extern TformDecCube* formDecCube;

// Shows the cube of the result statement modally for the grid and frees
// the window afterwards.
void MostraCuboDecisao(kovrel::ui::TDBGrid3D* Grade, const QString& Titulo);

// The statement with its words in upper case: quoted texts ('...') and
// quoted names ("...") keep theirs, so the query still finds the same
// rows.
QString MaiusculasForaDasAspas(const QString& Sql);
