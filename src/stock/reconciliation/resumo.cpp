/*
 * Turns the totals of the stock routine and the unavailable stock into the numbers and two label
 * texts of the summary boxes. Only the total quantity and the available figure are computed; every
 * other value is copied or printed with one decimal.
 */
#include "stock/reconciliation/resumo.h"

#include "text/format.h"

namespace {

// The value a box of Casas decimals shows.
double Arredonda(double Valor, int Casas) {
    // Prints the value with Casas zeros after the point (pattern 0.00 for Casas 2) and parses that
    // text back, so the result is the number the box displays.
    return kovrel::text::strToFloat(
        kovrel::text::formatFloat(QStringLiteral("0.") + QString(Casas, QLatin1Char('0')), Valor));
}

QString UmaCasa(double Valor) {
    return kovrel::text::format(QStringLiteral("%.1f"), {Valor});
}

} // namespace

int CasasResumo(int CasasDecimaisQtdade) {
    return CasasDecimaisQtdade == 0 ? 2 : CasasDecimaisQtdade;
}

TResumoConciliacao CalculaResumo(const TTotaisItem& Totais, double Indisponivel, int Casas) {
    TResumoConciliacao r;
    // The box total adds the unavailable stock to the routine's stock quantity, e.g. 40 + 5 shows
    // 45.
    r.Qtdade = Totais.QtdadeStq + Indisponivel;
    r.Empenho = Totais.Empenho;
    r.Faltante = Totais.QtdadeFaltante;
    r.Compras = Totais.QtdadeCompras;
    r.Producao = Totais.QtdadeProducao;
    r.Indisponivel = Indisponivel;
    r.QtdadeMinEstoque = Totais.QtdadeMinStq;
    r.EmRegularizacao = QStringLiteral("Em Regularização: ") + UmaCasa(Totais.EmRegularizacao);
    r.AEstocar = QStringLiteral("A Estocar: ") + UmaCasa(Totais.AEstocar) +
                 QStringLiteral("     Em Janela (Reservado: ") + UmaCasa(Totais.EmJanelaReservado) +
                 QStringLiteral(" / Disponível: ") + UmaCasa(Totais.EmProducaoJanela) +
                 QStringLiteral(")");
    r.Disponivel = Totais.DisponivelReal - Arredonda(r.Empenho, Casas);
    return r;
}
