#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class TEditorLinhas;
namespace kovrel::ui {
class TDBGrid3D;
}

// Binds the line grid DBGItens to the line editor: moving to another
// column, or to another row with a value typed, is a column exit on the
// cell left and a column enter on the new one, entering and leaving the
// grid too; Down, Up and Tab go through the editor first; a title click
// sorts; a cell click adjusts the quantity column. The double click and
// the ellipsis buttons go to the order editor's own handlers.
class TGradeLinhas : public QObject {
public:
    struct Tratadores {
        std::function<void()> DblClick;
        std::function<void()> EditButtonClick;
    };
    TGradeLinhas(kovrel::ui::TDBGrid3D& Grade, TEditorLinhas& Editor, Tratadores Tratadores);

    // The field of the grid's current column (upper case; empty: none).
    QString CampoAtual() const;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    bool Dentro(const QWidget* w) const;
    void FocoMudou(QWidget* Antes, QWidget* Agora);
    QString CampoDaColuna(int Coluna) const;
    void SaiDaColuna(int Coluna);
    void EntraNaColuna(int Coluna);
    // The quantity column follows the editor's lock.
    void AplicaTravaQtdade();
    // Runs a handler of the editor; a failure goes to the grid's form.
    void Executa(const std::function<void()>& Acao);

    kovrel::ui::TDBGrid3D& Grade_;
    TEditorLinhas& Editor_;
    Tratadores Tratadores_;
};
