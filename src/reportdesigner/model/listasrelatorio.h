#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>

// How the designer reads and writes its parallel lists.

// The first entry equal to Nome ignoring case; -1 when none.
inline int PosicaoSemCaixa(const QStringList& Lista, const QString& Nome) {
    return int(Lista.indexOf(
        QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(Nome)),
                           QRegularExpression::CaseInsensitiveOption)));
}

// A name search that finds nothing gives position 0, as the designer's
// lists always did.
inline int PosicaoOuZero(const QStringList& Lista, const QString& Nome) {
    return std::max(PosicaoSemCaixa(Lista, Nome), 0);
}

// The entry, or empty outside the list.
inline QString Entrada(const QStringList& Lista, int Indice) {
    return Indice >= 0 && Indice < Lista.size() ? Lista[Indice] : QString();
}

// Writes the entry; nothing outside the list.
inline void Grava(QStringList& Lista, int Indice, const QString& Valor) {
    if (Indice >= 0 && Indice < Lista.size())
        Lista[Indice] = Valor;
}

inline QStringList ItensLista(const QListWidget* Lista) {
    QStringList itens;
    for (int i = 0; i < Lista->count(); ++i)
        itens << Lista->item(i)->text();
    return itens;
}

inline QStringList ItensCombo(const QComboBox* Combo) {
    QStringList itens;
    for (int i = 0; i < Combo->count(); ++i)
        itens << Combo->itemText(i);
    return itens;
}

// "1"/"0" of a flag list as an integer; text that is not a number raises
// the platform's conversion error.
int MarcaInteira(const QString& Marca);
