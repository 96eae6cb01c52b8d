/*
 * Validates a transfer of stock between two storage locations, answering 0 when it may go ahead or
 * the number of the first rule it breaks. MensagemTransferencia turns that number into its
 * message, and TextoLogTransferencia builds the log line for a completed transfer.
 */
#include "stock/transfer/regrastransferencia.h"

// Rules are checked in order and the first failure wins: a blank code gives 2 even when the
// quantity is also zero.
int ValidaTransferencia(const TDadosTransferencia& d) {
    if (d.Codigo.trimmed().isEmpty())
        return 2;
    if (d.Quantidade <= 0)
        return 3;
    if (d.CodigoOrigem.trimmed().isEmpty() || d.CodigoDestino.trimmed().isEmpty())
        return 4;
    if (d.QtdadeOrigem == 0)
        return 5;
    if (d.Origem == d.Destino)
        return 6;
    if (d.Quantidade > d.QtdadeOrigem)
        return 7;
    if (d.Rastreavel && d.Quantidade > d.QtdadeLote)
        return 8;
    // From available to unavailable stock only what no commitment needs.
    if (d.LocalDisponivel(d.CodigoOrigem) > d.LocalDisponivel(d.CodigoDestino)) {
        const double empenho = d.Empenho();
        if (empenho > 0 && d.QtdadeLocaisDisponiveis() - empenho < d.Quantidade)
            return 9;
    }
    return 0;
}

// Any number without a case, including 0, gives an empty text.
QString MensagemTransferencia(int Numero) {
    switch (Numero) {
    case 2:
        return QStringLiteral("Preencha o código do item.");
    case 3:
        return QStringLiteral("A quantidade deve ser superior a zero.");
    case 4:
        return QStringLiteral("Escolha um local origem/destino.");
    case 5:
        return QStringLiteral("Não há quantidade do item em estoque no local de origem.");
    case 6:
        return QStringLiteral("Os locais destino/origem não podem ser iguais.");
    case 7:
        return QStringLiteral("Quantidade do item superior a disponível na origem.");
    case 8:
        return QStringLiteral("Quantidade do item é superior ao lote disponível na origem.");
    case 9:
        return QStringLiteral("Impossivel transferir de local de armazenamento DISPONÍVEL para "
                              "local INDISPONÍVEL!<enter>Não há quantidade suficiente "
                              "não-empenhada para a transferência!.");
    default:
        return {};
    }
}

// Unit, code and description are trimmed; quantity, origin and destination go in as given.
QString TextoLogTransferencia(const QString& Quantidade, const QString& Unidade,
                              const QString& Codigo, const QString& Descricao,
                              const QString& Origem, const QString& Destino) {
    return QStringLiteral("Transferiu ") + Quantidade + u' ' + Unidade.trimmed() +
           QStringLiteral(" do item ") + Codigo.trimmed() + QStringLiteral(" - ") +
           Descricao.trimmed() + QStringLiteral(" do local de armazenamento ") + Origem +
           QStringLiteral(" para o local  ") + Destino;
}
