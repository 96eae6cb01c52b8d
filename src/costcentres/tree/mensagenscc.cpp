/*
 * Maps the cost-centre tree's message numbers to their default Portuguese texts and delivers them
 * under section "Geral", either as a warning dialog or as a thrown Erro carrying the translated
 * text.
 */
#include "costcentres/tree/mensagenscc.h"

#include "services/uErro.h"
#include "services/uTradutor.h"

namespace {

const QString kGeral = QStringLiteral("Geral");

} // namespace

// Numbers 64 and 67 share one text; any number outside 61 to 67 yields an empty string, so an
// unknown number shows or throws an empty message.
QString TextoCentroCustos(int numero) {
    switch (numero) {
    case 61:
        return QStringLiteral("A base de dados está corrompida.<enter>Se o problema persistir, "
                              "entre em contato com a Rulo.");
    case 62:
        return QStringLiteral("Você deve especificar um nome para o centro de custos!");
    case 63:
        return QStringLiteral("Este centro de custos tem registros pendentes!");
    case 64:
    case 67:
        return QStringLiteral("Este registro não existe mais!");
    case 65:
        return QStringLiteral("Este código usado já foi cadastrado!");
    case 66:
        return QStringLiteral("Selecione um centro de custos primeiramente!");
    default:
        return {};
    }
}

void MensagemCentroCustos(int numero) {
    Mensagem(kGeral, TextoCentroCustos(numero), kovrel::ui::MsgDlgType::Warning,
             QStringLiteral("FENKWin"), numero);
}

void ErroCentroCustos(int numero) {
    // The number goes with the default text into TraduzMensagem, so the thrown text is the
    // translated one.
    throw Erro(TraduzMensagem(kGeral, TextoCentroCustos(numero), numero));
}
