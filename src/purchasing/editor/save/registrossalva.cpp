/*
 * Builds the Portuguese texts the save writes to the action log and shows as notices. It also
 * decides when a price or quantity change is large enough to be logged.
 */
#include "purchasing/editor/save/registrossalva.h"

#include "text/format.h"

#include <cmath>

namespace kovrel::purchasing {

namespace {

QString centavos(double valor) {
    return text::formatFloat(QStringLiteral("0.00"), valor);
}

} // namespace

bool MudouEmCentavos(double Antes, double Depois) {
    // Scaled to cents and rounded: 1.001 and 1.004 both give 100 and count as unchanged, while
    // 1.00 and 1.01 give 100 and 101.
    return std::round(Antes * 100) != std::round(Depois * 100);
}

QString LogCondicaoPagamento(const QString& NumeroOC, const QString& Antes, const QString& Depois) {
    return QStringLiteral("Alterado na OC ") + NumeroOC +
           QStringLiteral(" a condição de pagamento de [") + Antes + QStringLiteral("] para [") +
           Depois + QStringLiteral("].");
}

QString LogPrecoItem(int CodOC, const QString& Codigo, double Antes, double Depois) {
    return QStringLiteral("Alterado na OC ") + QString::number(CodOC) +
           QStringLiteral(" o valor do item [") + Codigo + QStringLiteral("] de R$ ") +
           centavos(Antes) + QStringLiteral(" para R$ ") + centavos(Depois) + QStringLiteral(".");
}

QString LogQtdadeItem(int CodOC, const QString& Codigo, double Antes, double Depois) {
    // Quantities are formatted with two decimals too, so 2.5 reads as 2.50.
    return QStringLiteral("Alterado na OC ") + QString::number(CodOC) +
           QStringLiteral(" a quantidade do item [") + Codigo + QStringLiteral("] de ") +
           centavos(Antes) + QStringLiteral(" para ") + centavos(Depois) + QStringLiteral(".");
}

QString LogProgramacaoAtendida(const QString& CodProg, const QString& NumeroOC) {
    return QStringLiteral("Programação de Compras nº: ") + CodProg +
           QStringLiteral(" atendida pela Ordem de Compra nº: ") + NumeroOC;
}

QString AvisoProgramacaoAtendida(const QString& CodProg, const QString& NumeroOC) {
    // The code sits between @@1 and 1@@, the order number between @@2 and 2@@.
    return QStringLiteral("Programação de Compras nº: @@1") + CodProg +
           QStringLiteral("1@@ atendida pela Ordem de Compra nº: @@2") + NumeroOC +
           QStringLiteral("2@@");
}

} // namespace kovrel::purchasing
