#pragma once

#include <QString>
#include <QVariant>

struct TOrdemCompra;
namespace kovrel::db {
class Dataset;
class StoredProc;
} // namespace kovrel::db

// The parameters of the header and line procedures of the purchase-order
// save, from the order object and the line table.
namespace kovrel::purchasing {

// What the header takes besides the order object.
struct OpcoesCabecalho {
    int CodUsuario = 0;
    int CodEmpresa = 0;
    QString NumeroOC;
    bool NaoGerarFinanceiro = false;
    bool Normal = false;       // "Normal" ticked
    bool Copiando = false;     // a copy: no authoriser, no authorisation date
    bool PrazoInicial = false; // a new order of mode "I" or "G"
    double Total = 0;          // from the lines as written (TotalGravadoOC)
};

// An editor's date text as the procedures take it: null when it holds
// no date, else the date read with the short date format (a text that
// is no date raises EConvertError).
QVariant DataDoTexto(const QString& Texto);

void PreencheCabecalho(db::StoredProc& Proc, const TOrdemCompra& Ordem,
                       const OpcoesCabecalho& Opcoes);

// What a line takes besides the line table's current row.
struct OpcoesLinha {
    int CodUsuario = 0;
    int CodEmpresa = 0;
    int CodOC = 0;
    QString OrigemProgCompras;  // the line's, as locked by the requirements setting
    int CasasDecimaisPreco = 0; // the configuration's (0 = two)
};

void PreencheLinha(db::StoredProc& Proc, const db::Dataset& Linhas, const OpcoesLinha& Opcoes);

} // namespace kovrel::purchasing
