/*
 * Keeps supplier entries in QListWidgets, with the trade name as the text and the person code
 * under Qt::UserRole. The local Fornecedor reads both back, and comparisons use only the code.
 */
#include "purchasing/consultation/listafornecedores.h"

#include <QListWidget>

namespace {

TFornecedorCotar Fornecedor(const QListWidgetItem& Item) {
    return {Item.data(Qt::UserRole).toLongLong(), Item.text()};
}

} // namespace

void AdicionaFornecedor(QListWidget& Lista, const TFornecedorCotar& Fornecedor, bool Selecionado) {
    auto* item = new QListWidgetItem(Fornecedor.Fantasia);
    item->setData(Qt::UserRole, Fornecedor.CodPessoa);
    Lista.addItem(item);
    // Set after addItem, once the item belongs to the list widget.
    item->setSelected(Selecionado);
}

bool FornecedorUtilizado(const QListWidget& Utilizados, qint64 CodPessoa) {
    for (int i = 0; i < Utilizados.count(); ++i)
        if (Utilizados.item(i)->data(Qt::UserRole).toLongLong() == CodPessoa)
            return true;
    return false;
}

void IncluiSelecionados(QListWidget& Disponiveis, QListWidget& Utilizados) {
    // Without a current item, nothing is moved, even when entries are selected.
    if (!Disponiveis.currentItem())
        return;
    for (int i = 0; i < Disponiveis.count(); ++i) {
        QListWidgetItem& item = *Disponiveis.item(i);
        // Duplicates are judged by code: a supplier with code 7 already in Utilizados is not added
        // again and stays selected here.
        if (!item.isSelected() || FornecedorUtilizado(Utilizados, Fornecedor(item).CodPessoa))
            continue;
        AdicionaFornecedor(Utilizados, Fornecedor(item), false);
        item.setSelected(false);
    }
}

void ExcluiSelecionados(QListWidget& Utilizados) {
    if (!Utilizados.currentItem())
        return;
    // Walks backwards so that taking an entry does not shift the indexes still to be checked.
    for (int i = Utilizados.count() - 1; i >= 0; --i)
        if (Utilizados.item(i)->isSelected())
            delete Utilizados.takeItem(i);
}

QList<TFornecedorCotar> Fornecedores(const QListWidget& Lista) {
    QList<TFornecedorCotar> todos;
    for (int i = 0; i < Lista.count(); ++i)
        todos << Fornecedor(*Lista.item(i));
    return todos;
}
