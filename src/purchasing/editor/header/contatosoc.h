#pragma once

#include <QList>
#include <QString>

// A person's contacts as the purchase-order header lists them: NOME, four
// blanks and FONE, with the contact's code beside.
struct ContatoOC {
    QString Texto;
    int Codigo = 0;
};

// The contacts of the person through qContato of dmDados, in the table's
// order; SomenteAtivos (a new order) leaves out those not active.
QList<ContatoOC> ContatosPessoa(int CodPessoa, bool SomenteAtivos);
