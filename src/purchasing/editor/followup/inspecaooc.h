#pragma once

#include <QDate>
#include <QString>

namespace kovrel::db {
class Query;
class StoredProc;
} // namespace kovrel::db

// The receipt inspection of a purchase order (table INSPECAOOC), as the
// editor's "Inspeção" page holds it. The two confirming users are kept
// by code; their names are only shown.
struct TInspecaoOC {
    QString NF;
    // Item indexes of "Conforme" / "Não Conforme" (-1: none chosen).
    int StatusInspecao = -1;
    int StatusQtdade = -1;
    int StatusPrazo = -1;
    int StatusPreco = -1;
    QString CodInspecao, CodQtdade, CodPrazo, CodPreco;
    QString Obs, Obs2;
    int CodUsuarioRecebimento = 0; // 0: receipt not confirmed
    QString UsuarioRecebimento;
    QDate DataRecebimento;
    int Disposicao = -1;
    int Emitir = -1;
    int CodUsuarioDisposicao = 0; // 0: disposition not authorised
    QString UsuarioDisposicao;
    QDate DataDisposicao;
    QString RNCR; // the attachment's file name

    bool operator==(const TInspecaoOC&) const = default;
};

// The editor's qInspecaoOC: the inspection of :xCodOC of :xCodEmpresa
// with the names of the two users, empty indexes as -1.
QString SQLInspecaoOC();

// The stored inspection of the order of the company, through Consulta
// (qInspecaoOC); an empty one when none is stored.
TInspecaoOC CarregaInspecaoOC(kovrel::db::Query& Consulta, int CodOC, int CodEmpresa);

// Runs Proc (CAD_INSPECAOOC) with Operacao for the order of the company,
// in the caller's transaction.
void GravaInspecaoOC(kovrel::db::StoredProc& Proc, int Operacao, int CodEmpresa, int CodOC,
                     const TInspecaoOC& Inspecao);
