#pragma once

#include "host/hostobjects.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kovrel::db {
class Connection;
class Table;
} // namespace kovrel::db

// The prints of a stored purchase order: the order itself through
// ImpOrdemCompra of "Lib\Pradel.dll" and its follow-up diary through
// Imprime of "Lib\Sarvex.dll". Each library is loaded for one print and
// released after it, however the print ends.

// What the purchase-order print hands over, as the editor shows it.
struct TImpressaoOC {
    kovrel::db::Connection* Conexao = nullptr;
    QString NumeroOC;      // the number panel
    QString AutorizadoPor; // the authoriser's name
    kovrel::db::Table* Itens = nullptr;
    TOrdemCompra* Ordem = nullptr;
    QByteArray ObsRtf;
    QString Pagamento;
    QString Contato;
    QString PastaEmail;
    QString Unidade; // for the error handler
};

// Message 34 when the library cannot be loaded. The supplier's person and
// e-mail are read; a failure of the library call (or an entry missing from
// it) goes to the error handler without its generic notice and without a
// rollback. The observation reaches the library ending in a zero byte.
void ImprimeOC(const TImpressaoOC& Impressao);

// Message 51 when the diary shows no entry (no library is loaded), 50
// when the library cannot be loaded; a failure of the call propagates.
void ImprimeFollowUp(kovrel::db::Connection& Conexao, int CodOC, int Paineis);

// The special condition's instalments of the user (the editor's temporary
// ones): each due date, five blanks, the value with two decimals, five
// blanks.
QString TextoPagamentoEspecial(kovrel::db::Connection& Conexao, int CodEmpresa, int CodUsuario);

// The supplier contact handed to the print: none listed, empty; none
// selected (-1), the first; else the selected one.
QString TextoContato(const QStringList& Contatos, int Selecionado);

// With BloqueiaOCNaoAutorizada 1 an order prints only once authorised.
bool ImpressaoLiberada(int BloqueiaOCNaoAutorizada, const QString& AutorizadoPor);
