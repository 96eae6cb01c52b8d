// The wizard's "Colunas" page: the output columns and their titles.
#include "query/wizard/UnitConsulta.h"

#include "query/model/caracteres.h"
#include "query/model/dicionario.h"
#include "query/model/listas.h"
#include "query/wizard/estadoconsulta.h"
#include "query/wizard/etapasassistente.h"
#include "query/wizard/listaswidget.h"
#include "services/uTradutor.h"
#include "ui_UnitConsulta.h"

#include <QMenu>

namespace {

// The computed column shown as this used-columns entry, or null.
TRegistroAvancado* avancado(const QString& Entrada) {
    // Exact text match, first hit. The returned pointer goes into ListaCampoAvancado and holds
    // only until that list changes.
    for (TRegistroAvancado& r : ListaCampoAvancado)
        if (r.Expressao == Entrada)
            return &r;
    return nullptr;
}

} // namespace

// Both the used-columns list and the titles list route picks to UtilizadoEscolhido, which keeps
// one row selected in both. A right click opens pmCampos at the click point, mapped from viewport
// to global coordinates.
void TfoRel::LigaColunas() {
    Ui::TfoRel& u = *ui_;
    connectPick(u.lbTabelasCampos, [this] { TabelaEscolhida(Campos); });
    connectPick(u.lbDisponiveisCampos, [this] { CampoEscolhido(Campos); });
    connectHandler(u.lbDisponiveisCampos, &QListWidget::itemDoubleClicked,
                   [this] { SpeedButton3Click(); });
    connectHandler(u.btIncluirCampos, &QPushButton::clicked, [this] { btIncluirCamposClick(); });
    connectHandler(u.btIncluirTodosCampos, &QPushButton::clicked,
                   [this] { btIncluirTodosCamposClick(); });
    connectHandler(u.btExcluirCampos, &QPushButton::clicked, [this] { btExcluirCamposClick(); });
    connectHandler(u.SpeedButton6, &QPushButton::clicked, [this] { SpeedButton6Click(); });
    connectHandler(u.btSetaCimaCampos, &QToolButton::clicked, [this] { btSetaCimaCamposClick(); });
    connectHandler(u.btSetaBaixoCampos, &QToolButton::clicked,
                   [this] { btSetaBaixoCamposClick(); });
    connectHandler(u.btAvancadoCampos, &QPushButton::clicked, [this] { btAvancadoCamposClick(); });
    connectPick(u.lbUtilizadosCampos, [this](int linha) { UtilizadoEscolhido(linha); });
    connectPick(u.lbTituloCampo, [this](int linha) { UtilizadoEscolhido(linha); });
    connectHandler(u.edTitulo, &QLineEdit::textEdited, [this] { edTituloChange(); });
    for (QListWidget* l : {u.lbUtilizadosCampos, u.lbTituloCampo}) {
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        connectHandler(l, &QWidget::customContextMenuRequested, [this, l](const QPoint& p) {
            pmCampos->popup(l->viewport()->mapToGlobal(p));
        });
    }
}

void TfoRel::btIncluirCamposClick() {
    IncluiCampos(false);
}

void TfoRel::SpeedButton3Click() {
    IncluiCampos(false);
}

void TfoRel::btIncluirTodosCamposClick() {
    IncluiCampos(true);
}

// Does nothing when no table is chosen. For each column it appends in step to ListaCampo, to the
// used list as "TABLE.COLUMN" (CLIENTES and NOME give "CLIENTES.NOME") and to the titles list as
// the RetiraBrancos form of TituloCampo. It also takes the column out of the available list, so
// the three lists stay paired row for row.
void TfoRel::IncluiCampos(bool Todos) {
    Ui::TfoRel& u = *ui_;
    const QString tabela = TabelaDe(Campos);
    if (tabela.isEmpty())
        return;
    const QStringList campos =
        Todos ? Itens(u.lbDisponiveisCampos) : Selecionados(u.lbDisponiveisCampos);
    for (const QString& campo : campos) {
        ListaCampo << TReg{tabela, campo, 0, {}};
        u.lbUtilizadosCampos->addItem(tabela + u'.' + campo);
        u.lbTituloCampo->addItem(RetiraBrancos(TituloCampo(tabela, campo)));
        RemoveItem(u.lbDisponiveisCampos, campo);
    }
    AtualizaBotoes();
}

// Out-of-range rows are ignored. The paired selection is made under a LoadingScope so it does not
// call this handler again. A computed column shows its expression as the description; a plain
// entry is split into table and column to look its description up. The title edit gets the row's
// title, fully selected so typing replaces it.
void TfoRel::UtilizadoEscolhido(int Linha) {
    Ui::TfoRel& u = *ui_;
    if (Linha < 0 || Linha >= u.lbUtilizadosCampos->count())
        return;
    {
        LoadingScope carga(*this);
        SelecionaLinha(u.lbUtilizadosCampos, Linha);
        SelecionaLinha(u.lbTituloCampo, Linha);
    }
    const QString entrada = u.lbUtilizadosCampos->item(Linha)->text();
    if (avancado(entrada)) {
        u.mmDescCampoCampos->setPlainText(entrada);
    } else {
        QString tabela, campo;
        SeparaTabelaCampo(entrada, tabela, campo);
        u.mmDescCampoCampos->setPlainText(DescricaoCampo(tabela, campo));
    }
    u.edTitulo->setEnabled(true);
    u.edTitulo->setText(u.lbTituloCampo->item(Linha)->text());
    u.edTitulo->setFocus();
    u.edTitulo->selectAll();
    AtualizaBotoes();
}

// While any computed column exists, blanks are removed and the cursor is moved back by the blanks
// that stood before it. For example, "Nome cli" with the cursor at 8 becomes "Nomecli" with the
// cursor at 7. Every computed record whose expression matches the row gets the new title.
void TfoRel::edTituloChange() {
    Ui::TfoRel& u = *ui_;
    const int linha = LinhaSelecionada(u.lbTituloCampo);
    if (linha < 0)
        return;
    QString titulo = u.edTitulo->text();
    // A computed column's title is its alias: no blanks while there is one.
    if (!ListaCampoAvancado.isEmpty() && titulo.contains(u' ')) {
        const int cursor = u.edTitulo->cursorPosition();
        const int antes = static_cast<int>(u.edTitulo->text().left(cursor).count(u' '));
        titulo = RetiraBrancos(titulo);
        u.edTitulo->setText(titulo);
        u.edTitulo->setCursorPosition(cursor - antes);
    }
    u.lbTituloCampo->item(linha)->setText(titulo);
    const QString entrada = u.lbUtilizadosCampos->item(linha)->text();
    for (TRegistroAvancado& r : ListaCampoAvancado)
        if (r.Expressao == entrada)
            r.Titulo = titulo;
}

// Removing a computed column also drops its sort entries (those with an empty table and the same
// text); a plain column drops only its first matching ListaCampo entry, ignoring case. Afterwards
// both rows go, the selection and the title are cleared, and the column list is refreshed so the
// column is offered again.
void TfoRel::btExcluirCamposClick() {
    Ui::TfoRel& u = *ui_;
    const int linha = LinhaSelecionada(u.lbUtilizadosCampos);
    if (linha < 0)
        return;
    const QString entrada = u.lbUtilizadosCampos->item(linha)->text();
    if (avancado(entrada)) {
        ListaCampoAvancado.removeIf(
            [&](const TRegistroAvancado& r) { return r.Expressao == entrada; });
        // A computed column cannot stay in the sort without its column.
        ListaClassificado.removeIf(
            [&](const TReg& r) { return r.Tabela.isEmpty() && r.Campo == entrada; });
        // Walks backwards so taking an item does not shift the indices still to be visited.
        for (int i = u.lbClassificados->count() - 1; i >= 0; --i)
            if (u.lbClassificados->item(i)->text() == entrada)
                delete u.lbClassificados->takeItem(i);
    } else {
        QString tabela, campo;
        SeparaTabelaCampo(entrada, tabela, campo);
        for (qsizetype i = 0; i < ListaCampo.size(); ++i) {
            if (ListaCampo[i].Tabela.compare(tabela, Qt::CaseInsensitive) == 0 &&
                ListaCampo[i].Campo.compare(campo, Qt::CaseInsensitive) == 0) {
                ListaCampo.removeAt(i);
                break;
            }
        }
    }
    {
        LoadingScope carga(*this);
        delete u.lbUtilizadosCampos->takeItem(linha);
        delete u.lbTituloCampo->takeItem(linha);
        SelecionaLinha(u.lbUtilizadosCampos, -1);
        SelecionaLinha(u.lbTituloCampo, -1);
    }
    u.edTitulo->clear();
    u.edTitulo->setEnabled(false);
    MostraCampos(Campos);
    AtualizaBotoes();
}

// Acts only on Yes: it empties the plain and computed column lists and both paired widgets.
void TfoRel::SpeedButton6Click() {
    if (Confirma(objectName(), QStringLiteral("Confirmação"),
                 QStringLiteral("Deseja realmente excluir todos os campos utilizados?"),
                 44) != kovrel::ui::mrYes)
        return;
    Ui::TfoRel& u = *ui_;
    ListaCampo.clear();
    ListaCampoAvancado.clear();
    DefineItens(u.lbUtilizadosCampos, {});
    DefineItens(u.lbTituloCampo, {});
    u.edTitulo->clear();
    u.edTitulo->setEnabled(false);
    // The columns are offered again.
    MostraCampos(Campos);
    AtualizaBotoes();
}

void TfoRel::btSetaCimaCamposClick() {
    MoveUtilizado(-1);
}

void TfoRel::btSetaBaixoCamposClick() {
    MoveUtilizado(1);
}

// Passo is -1 for up and +1 for down; a move past either end, such as the first row going up, does
// nothing. The same row moves in both lists, keeping titles paired with their columns.
void TfoRel::MoveUtilizado(int Passo) {
    Ui::TfoRel& u = *ui_;
    const int linha = LinhaSelecionada(u.lbUtilizadosCampos);
    const int destino = linha + Passo;
    if (linha < 0 || destino < 0 || destino >= u.lbUtilizadosCampos->count())
        return;
    LoadingScope carga(*this);
    for (QListWidget* l : {u.lbUtilizadosCampos, u.lbTituloCampo}) {
        l->insertItem(destino, l->takeItem(linha));
        SelecionaLinha(l, destino);
    }
}

// A blank expression is dropped. The expression serves as both the used entry and the first title,
// and it is recorded in ListaCampoAvancado, where avancado() finds it by the same text.
void TfoRel::btAvancadoCamposClick() {
    const QString expressao = ConstroiExpressao(TConstrutorAvancado::Campo, GradeConsulta);
    if (expressao.trimmed().isEmpty())
        return;
    ui_->lbUtilizadosCampos->addItem(expressao);
    ui_->lbTituloCampo->addItem(expressao);
    ListaCampoAvancado << TRegistroAvancado{expressao, 0, expressao};
    AtualizaBotoes();
}
