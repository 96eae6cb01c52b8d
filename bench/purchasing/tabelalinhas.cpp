/*
 * Builds the editor's temporary line table with its grid shown or detached, empties it between
 * runs, and scatters typed items over 1..n.
 */
#include "tabelalinhas.h"

#include "purchasing/order/tabelatemporariaoc.h"

#include <QCoreApplication>

namespace kovrel::bench {

TabelaLinhas::TabelaLinhas(bool comGrade) {
    CriaTabelaTemporaria(tabela, grade);
    if (comGrade) {
        grade.resize(1000, 400);
        grade.show();
    } else {
        grade.setDataset(nullptr);
    }
    tabela.open();
    QCoreApplication::processEvents();
}

TabelaLinhas::~TabelaLinhas() {
    grade.setDataset(nullptr);
    ApagaTabelaTemporaria(tabela);
}

void TabelaLinhas::esvazia() {
    tabela.close();
    tabela.createTable();
    tabela.open();
    QCoreApplication::processEvents();
}

// The 64-bit product keeps k·7919 from overflowing; with n = 125 and k = 1, 7919 % 125 = 44,
// giving item 45.
int itemDaVez(int k, int n) {
    return 1 + int((qint64(k) * 7919) % n);
}

} // namespace kovrel::bench
