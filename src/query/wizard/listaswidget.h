#pragma once

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

// The wizard's lists are list boxes or combo boxes; these work on either
// (a QListWidget or a QComboBox), with "selected" meaning the current
// entry when it is selected.

QStringList Itens(const QWidget* Lista);
// Replaces the entries; none is selected afterwards.
void DefineItens(QWidget* Lista, const QStringList& Itens);
int LinhaSelecionada(const QWidget* Lista); // -1: none
QString TextoSelecionado(const QWidget* Lista);
// -1 (or any row outside the list) selects nothing.
void SelecionaLinha(QWidget* Lista, int Linha);
// Selects the first entry equal to Texto ignoring case; none when absent.
void SelecionaTexto(QWidget* Lista, const QString& Texto);
// Removes the first entry equal to Texto ignoring case.
void RemoveItem(QWidget* Lista, const QString& Texto);

// The selected entries of a multiple-selection list, in list order.
QStringList Selecionados(const QListWidget* Lista);

// Sorts ignoring case, keeping the order of entries that differ only in
// case.
void OrdenaSemCaixa(QStringList& Itens);
// Of two neighbouring entries equal ignoring case, the second leaves the
// list.
void RemoveRepetidosVizinhos(QWidget* Lista);
