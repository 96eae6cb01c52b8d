#pragma once

#include <QList>
#include <QString>

class QListWidget;

// The two supplier lists of the price consultation. Each entry shows the
// trade name and keeps the person's code, which decides identity: two
// suppliers with the same trade name stay two entries.

struct TFornecedorCotar {
    qint64 CodPessoa = 0;
    QString Fantasia;
    bool operator==(const TFornecedorCotar&) const = default;
};

// Adds a supplier of the current item to "Disponíveis" (selected when
// obligatory).
void AdicionaFornecedor(QListWidget& Lista, const TFornecedorCotar& Fornecedor, bool Selecionado);
// Whether the supplier stands in the list already.
bool FornecedorUtilizado(const QListWidget& Utilizados, qint64 CodPessoa);
// "Incluir Selecionados": each selected entry of Disponiveis, from the
// first, that is not yet in Utilizados is appended there and unselected;
// one already there stays selected. Nothing without a focused entry.
void IncluiSelecionados(QListWidget& Disponiveis, QListWidget& Utilizados);
// "Excluir Selecionados": removes every selected entry. Nothing without a
// focused entry.
void ExcluiSelecionados(QListWidget& Utilizados);
// The entries in list order.
QList<TFornecedorCotar> Fornecedores(const QListWidget& Lista);
