#pragma once

#include <QString>
#include <functional>

// What the transfer dialog knows when OK is pressed.
struct TDadosTransferencia {
    QString Codigo;
    double Quantidade = 0;
    QString CodigoOrigem, CodigoDestino; // the codes the two boxes show
    int Origem = 0, Destino = 0;         // their keys
    double QtdadeOrigem = 0;             // the item's quantity at the origin
    bool Rastreavel = false;
    double QtdadeLote = 0; // the chosen batch's quantity at the origin
    // Looked up only when the earlier checks pass: whether a location
    // code counts as available stock (1) or not (0), the item's
    // commitment, and its quantity in the available locations.
    std::function<int(const QString&)> LocalDisponivel;
    std::function<double()> Empenho;
    std::function<double()> QtdadeLocaisDisponiveis;
};

// The first check the transfer fails, as its message number (2 to 9),
// or 0 when it may go on.
int ValidaTransferencia(const TDadosTransferencia& Dados);

// The refusal text of a check's number.
QString MensagemTransferencia(int Numero);

// The action-log text of a transfer.
QString TextoLogTransferencia(const QString& Quantidade, const QString& Unidade,
                              const QString& Codigo, const QString& Descricao,
                              const QString& Origem, const QString& Destino);
