#pragma once

#include "purchasing/editor/save/parametrossalva.h"

#include <QList>
#include <QString>

#include <functional>

struct TOrdemCompra;
namespace kovrel::db {
class Dataset;
class Table;
} // namespace kovrel::db

// The writing of a purchase order into the ERP database, step by step,
// inside the caller's transaction. The caller checks the order first and
// commits or rolls back after.
namespace kovrel::purchasing {

// A line taken out of a stored order (TItemRetiradoDaOC).
struct LinhaRetirada {
    QString Codigo;
    int CodFamilia = 0;
    int CodEmpresa = 0;
    QString Origem; // "ITEM" or "SERV"
};

// A requirement marked in the requirements list (mode "G").
struct ProgramacaoMarcada {
    QString Origem; // "ESTOQUE" or "SERVICO"
    QString CodProg;
    QString Codigo;
    int CodFamilia = 0;
};

struct OrdemAGravar {
    QString Pai;                   // the editor's name, for the messages
    QString Modo;                  // "A", "I", "G" or "C"
    QString NumeroOC;              // "0" (or the copied order's) until a new order has its number
    TOrdemCompra* Ordem = nullptr; // its CodOC takes the new number
    OpcoesCabecalho Cabecalho;     // NumeroOC is set from the above
    bool Especial = false;         // "Especial" ticked
    int CodCondPgtoOriginal = 0;
    int CodCotacao = 0; // mode "C"
    QString AnunciaProgramacaoAtendida;
    int CasasDecimaisPreco = 0;
    QList<LinhaRetirada> Retiradas;
    db::Table* Linhas = nullptr;              // the line table
    db::Dataset* LinhasArmazenadas = nullptr; // the stored lines as loaded (mode "A")
    QList<ProgramacaoMarcada> Programacoes;   // mode "G"
    // OrigemProgCompras of the line table's current row, as locked.
    std::function<QString()> OrigemProgCompras;
    // Stores the observation under NumeroOC.
    std::function<void()> GravaObservacao;
    // The user's delivery details in progress read back after they are
    // stored.
    std::function<void()> CarregaTempDetalhes;
};

// Writes the order: freed requirements of removed lines, the header (a
// new order gets its number here; its total, in Cabecalho.Total, is
// TotalGravadoOC of the lines), the observation, the special
// condition, the lines with their logs, coefficients, quotation
// quantities and IPI rates, the confirmation, the delivery details and,
// in mode "G", the requirements attended. A refusal of the database
// raises Erro with its translated text (messages 64 to 69).
void GravaOrdemCompra(OrdemAGravar& Ordem);

// After the commit: every line holds what was stored, its net price at the
// configured decimals and the gross price a reload computes from it, and
// its stored price and quantity are its current ones, so the next save
// logs only what changes from now on.
void AtualizaValoresAntigos(db::Table& Linhas, int CasasDecimaisPreco);

} // namespace kovrel::purchasing
