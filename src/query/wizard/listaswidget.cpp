/*
 * Lets the wizard treat a QListWidget and a QComboBox alike. Each helper casts the widget with
 * qobject_cast, takes the list-box path or the combo path, and for any other widget does nothing
 * or returns empty or -1. Rows are addressed by index and texts are compared ignoring case. The
 * selection is read through LinhaSelecionada and written through SelecionaLinha, which DefineItens
 * and SelecionaTexto both end in.
 */
#include "query/wizard/listaswidget.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

namespace {

QListWidget* comoLista(QWidget* w) {
    return qobject_cast<QListWidget*>(w);
}
const QListWidget* comoLista(const QWidget* w) {
    return qobject_cast<const QListWidget*>(w);
}
QComboBox* comoCombo(QWidget* w) {
    return qobject_cast<QComboBox*>(w);
}
const QComboBox* comoCombo(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w);
}

} // namespace

QStringList Itens(const QWidget* Lista) {
    QStringList r;
    if (const QListWidget* l = comoLista(Lista))
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
    else if (const QComboBox* c = comoCombo(Lista))
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
    return r;
}

void DefineItens(QWidget* Lista, const QStringList& Itens) {
    if (QListWidget* l = comoLista(Lista)) {
        l->clear();
        l->addItems(Itens);
    } else if (QComboBox* c = comoCombo(Lista)) {
        c->clear();
        c->addItems(Itens);
    }
    SelecionaLinha(Lista, -1);
}

int LinhaSelecionada(const QWidget* Lista) {
    if (const QListWidget* l = comoLista(Lista)) {
        const QListWidgetItem* atual = l->currentItem();
        // A list box can have a current row that is not selected; only a selected current item
        // counts as a selection.
        return atual && atual->isSelected() ? l->currentRow() : -1;
    }
    if (const QComboBox* c = comoCombo(Lista))
        return c->currentIndex();
    return -1;
}

QString TextoSelecionado(const QWidget* Lista) {
    const int linha = LinhaSelecionada(Lista);
    if (linha < 0)
        return {};
    if (const QListWidget* l = comoLista(Lista))
        return l->item(linha)->text();
    // Only a combo can reach this, because a non-negative row comes either from a list box,
    // handled above, or from a combo.
    return comoCombo(Lista)->itemText(linha);
}

void SelecionaLinha(QWidget* Lista, int Linha) {
    if (QListWidget* l = comoLista(Lista)) {
        if (Linha >= 0 && Linha < l->count()) {
            // ClearAndSelect drops any other selected rows, so exactly this row ends up selected.
            l->setCurrentRow(Linha, QItemSelectionModel::ClearAndSelect);
        } else {
            l->clearSelection();
            // clearSelection alone would keep the current row. Setting it to -1 as well makes
            // LinhaSelecionada return -1.
            l->setCurrentRow(-1);
        }
    } else if (QComboBox* c = comoCombo(Lista)) {
        c->setCurrentIndex(Linha >= 0 && Linha < c->count() ? Linha : -1);
    }
}

void SelecionaTexto(QWidget* Lista, const QString& Texto) {
    const QStringList itens = Itens(Lista);
    int linha = -1;
    // An empty Texto selects nothing, even when the list holds an empty entry. Otherwise the first
    // match wins.
    if (!Texto.isEmpty())
        for (int i = 0; i < itens.size() && linha < 0; ++i)
            if (itens[i].compare(Texto, Qt::CaseInsensitive) == 0)
                linha = i;
    SelecionaLinha(Lista, linha);
}

void RemoveItem(QWidget* Lista, const QString& Texto) {
    const QStringList itens = Itens(Lista);
    for (int i = 0; i < itens.size(); ++i) {
        if (itens[i].compare(Texto, Qt::CaseInsensitive) != 0)
            continue;
        if (QListWidget* l = comoLista(Lista))
            delete l->takeItem(i);
        else if (QComboBox* c = comoCombo(Lista))
            c->removeItem(i);
        // Only the first match is removed; later equal entries stay.
        return;
    }
}

QStringList Selecionados(const QListWidget* Lista) {
    QStringList r;
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->isSelected())
            r << Lista->item(i)->text();
    return r;
}

void OrdenaSemCaixa(QStringList& Itens) {
    // stable_sort keeps entries that differ only in case in their former order, so "abc" stays
    // before "ABC" when it came first.
    std::stable_sort(Itens.begin(), Itens.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

void RemoveRepetidosVizinhos(QWidget* Lista) {
    const QStringList itens = Itens(Lista);
    // Walks backwards against a snapshot, so removing row i never shifts a row still to be
    // compared. Example: "a", "A", "a" loses row 2, then row 1, leaving "a".
    for (int i = static_cast<int>(itens.size()) - 1; i >= 1; --i) {
        if (itens[i].compare(itens[i - 1], Qt::CaseInsensitive) != 0)
            continue;
        if (QListWidget* l = comoLista(Lista))
            delete l->takeItem(i);
        else if (QComboBox* c = comoCombo(Lista))
            c->removeItem(i);
    }
}
