#include "purchasing/editor/lines/gradelinhas.h"

#include "purchasing/editor/lines/editorlinhas.h"
#include "ui/dbgrid.h"
#include "ui/slotguard.h"

#include <QApplication>
#include <QKeyEvent>

using kovrel::ui::TDBGrid3D;

TGradeLinhas::TGradeLinhas(TDBGrid3D& Grade, TEditorLinhas& Editor, Tratadores Tratadores)
    : QObject(&Grade), Grade_(Grade), Editor_(Editor), Tratadores_(std::move(Tratadores)) {
    Grade_.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TGradeLinhas::FocoMudou);
    // The grid reports leaving a cell for another column, and for another
    // row with a value typed, before its table moves.
    connect(&Grade_, &TDBGrid3D::colExit, this, [this](int coluna) { SaiDaColuna(coluna); });
    connect(&Grade_, &TDBGrid3D::colEnter, this, [this](int coluna) { EntraNaColuna(coluna); });
    connect(&Grade_, &TDBGrid3D::titleClicked, this, [this](int coluna) {
        Executa([&] { Editor_.DBGItensTitleClick(CampoDaColuna(coluna)); });
    });
    connect(&Grade_, &QAbstractItemView::clicked, this, [this] {
        Executa([&] {
            Editor_.DefineCampoSelecionado(CampoAtual());
            Editor_.DBGItensCellClick();
            AplicaTravaQtdade();
        });
    });
    connect(&Grade_, &TDBGrid3D::dblClick, this, [this] {
        if (Tratadores_.DblClick)
            Executa(Tratadores_.DblClick);
    });
    connect(&Grade_, &TDBGrid3D::editButtonClick, this, [this] {
        if (Tratadores_.EditButtonClick)
            Executa(Tratadores_.EditButtonClick);
    });
}

QString TGradeLinhas::CampoDaColuna(int Coluna) const {
    if (Coluna < 0 || Coluna >= Grade_.columnCount())
        return {};
    return Grade_.column(Coluna).fieldName.toUpper();
}

QString TGradeLinhas::CampoAtual() const {
    return CampoDaColuna(Grade_.currentIndex().column());
}

void TGradeLinhas::Executa(const std::function<void()>& Acao) {
    kovrel::ui::guard(&Grade_, Acao);
}

void TGradeLinhas::AplicaTravaQtdade() {
    for (int i = 0; i < Grade_.columnCount(); ++i) {
        if (CampoDaColuna(i) != u"QTDADE")
            continue;
        kovrel::ui::GridColumn coluna = Grade_.column(i);
        if (coluna.readOnly != Editor_.QtdadeSomenteLeitura()) {
            coluna.readOnly = Editor_.QtdadeSomenteLeitura();
            Grade_.setColumn(i, coluna);
        }
    }
}

void TGradeLinhas::SaiDaColuna(int Coluna) {
    Executa([&] {
        Editor_.DefineCampoSelecionado(CampoDaColuna(Coluna));
        Editor_.DBGItensColExit();
    });
}

void TGradeLinhas::EntraNaColuna(int Coluna) {
    Executa([&] {
        Editor_.DefineCampoSelecionado(CampoDaColuna(Coluna));
        Editor_.DBGItensColEnter();
        AplicaTravaQtdade();
    });
}

bool TGradeLinhas::Dentro(const QWidget* w) const {
    return w && (w == &Grade_ || Grade_.isAncestorOf(w));
}

void TGradeLinhas::FocoMudou(QWidget* Antes, QWidget* Agora) {
    // A grid without its table (its form closing) has no lines to check.
    if (!Grade_.dataset())
        return;
    // Entering and leaving the grid for another control of its window; a
    // dialog or a menu that opens over it, or its own cell editor, is
    // neither.
    const QWidget* janela = Grade_.window();
    if (!Antes || !Agora || Antes->window() != janela || Agora->window() != janela)
        return;
    if (Dentro(Antes) == Dentro(Agora))
        return;
    Executa([&] {
        Editor_.DefineCampoSelecionado(CampoAtual());
        if (Dentro(Agora)) {
            Editor_.DBGItensColEnter();
            AplicaTravaQtdade();
        } else {
            Editor_.DBGItensColExit();
        }
    });
}

bool TGradeLinhas::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto != &Grade_ || Evento->type() != QEvent::KeyPress || !Grade_.dataset())
        return false;
    const int tecla = static_cast<QKeyEvent*>(Evento)->key();
    if (tecla != Qt::Key_Down && tecla != Qt::Key_Up && tecla != Qt::Key_Tab)
        return false;
    bool segue = true;
    Executa([&] {
        // The key also comes from an open cell editor: what it holds is
        // the line's before the editor sees the line.
        Grade_.commitEditor();
        Editor_.DefineCampoSelecionado(CampoAtual());
        segue = Editor_.DBGItensKeyDown(tecla);
        AplicaTravaQtdade();
    });
    return !segue;
}
