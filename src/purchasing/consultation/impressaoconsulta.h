#pragma once

#include "host/hostobjects.h"
#include "purchasing/consultation/listafornecedores.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kovrel::db {
class Connection;
class Query;
} // namespace kovrel::db

// The print of a price consultation: one request-for-quotation sheet per
// chosen supplier through ImpConsultaPrecos of "Lib\Quelto.dll".

struct TImpressaoConsulta {
    kovrel::db::Connection* Conexao = nullptr;
    kovrel::db::Query* ItensCotar = nullptr;       // the user's list, open
    kovrel::db::Query* ItensCotarFornec = nullptr; // reopened on each supplier's sheet
    TEmpresa* Empresa = nullptr;
    TUsuario* Usuario = nullptr;
    QString PastaEmail;
};

struct TResultadoImpressao {
    int Folhas = 0;
    // Suppliers whose person no longer has the trade name shown: skipped.
    QStringList NaoEncontrados;
};

// Rebuilds the user's supplier sheet for each supplier, in order, and
// hands it to the library with the observation (RTF) and one mail object
// for all, addressed to each supplier in turn. A library that cannot be
// loaded, or lacks the entry, shows message 3; no supplier shows message
// 4; skipped suppliers are reported after the last sheet. A failure ends
// the print (the suppliers after it are not printed) and propagates; the
// objects are freed and the library released in every case.
TResultadoImpressao ImprimeFolhas(const TImpressaoConsulta& Impressao,
                                  const QList<TFornecedorCotar>& Utilizados,
                                  const QByteArray& ObsRtf);
