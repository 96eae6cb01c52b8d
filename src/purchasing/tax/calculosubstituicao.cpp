/*
 * Computes the ICMS tax substitution of one purchase line from its price, quantity, rates, freight
 * and expenses, together with the margin and rates of its substitution row. Amounts are rounded to
 * two decimals by t2, which formats and parses in long double. calculaSubstituicao returns the ST
 * base, the amount clamped at 0 and a CR-terminated step report. modoVerificacao tells from the
 * program arguments whether that report should be shown.
 */
#include "purchasing/tax/calculosubstituicao.h"

#include "text/format.h"

namespace kovrel::purchasing {

long double t2(long double x) {
    // Extended all the way: through a double, a value just above a half
    // cent would round down.
    return text::strToFloatExtended(text::formatFloatExtended(QStringLiteral("0.00"), x));
}

namespace {

// Converts to double for display only; the report shows the computed values, not re-rounded ones.
QString numero(long double x) {
    return text::floatToStr(static_cast<double>(x));
}

} // namespace

ResultadoSubstituicao calculaSubstituicao(const EntradaSubstituicao& e,
                                          const LinhaSubstituicao& linha, long double Reducao) {
    // A is the product total plus the expenses times DespesasNaBaseST: 0 leaves the expenses out
    // of the own base, 1 adds them once.
    const long double despesas = e.Frete + e.Despesa2 + e.Despesa1;
    const long double A = e.Preco * e.Qtdade + despesas * e.DespesasNaBaseST;
    // FI is the freight grossed up by IPI when IpiNaBaseST is set, for example IPI 10 and freight
    // 50 give 55; otherwise the freight stays out of the ST base.
    const long double FI = e.IpiNaBaseST ? (e.AliquotaIPI / 100 + 1) * e.Frete : 0;

    long double MG = linha.Margem_Substituicao;
    // For a Simples optant with destination SC the margin becomes 30% of itself, so a margin of 40
    // becomes 12.
    if (e.OptanteSimples == u"1" && e.UFDestino == u"SC")
        MG = linha.Margem_Substituicao * 30 / 100;
    const long double aliquota = e.IcmsPelaSubstituicao ? linha.ICMS : e.AliquotaICMS;
    const long double P = e.Preco * e.Qtdade;
    // H is the reduction amount of the product total, for example P 1000 with Reducao 20 gives
    // 200.
    const long double H = P * Reducao / 100;

    ResultadoSubstituicao r;
    // Example: P 1000, H 0, IPI 10 (100), FI 0, no expenses and MG 40 give t2(1100 × 1.4) = 1540.
    r.BaseCalculoST =
        t2((P - H + P * e.AliquotaIPI / 100 + FI + e.Despesa2 + e.Despesa1) * (MG / 100 + 1));
    const long double B =
        e.ConsumidorFinal != u"Sim" ? A : A * e.AliquotaIPI / 100 * e.DespesasNaBaseST + A;
    const long double J = aliquota * (B - H) / 100;
    const long double M = t2(linha.ICMS_Substituicao / 100 * r.BaseCalculoST);
    // Continuing the example: ST rate 18 on 1540 gives M 277.20; an own rate of 12 on B − H of
    // 1000 gives J 120; the amount is 157.20.
    r.Valor = t2(M - J);
    // When the own ICMS exceeds the ST ICMS the amount is clamped to 0.
    if (r.Valor < 0)
        r.Valor = 0;

    // In the report, C shows P plus freight, F shows P plus its IPI, H the ST base, J the final
    // amount and M the ST ICMS before J is subtracted; three empty lines follow the headings.
    const QStringList linhas = {
        QStringLiteral("Verificação dos parâmetros da Substituição Tributária"),
        QStringLiteral("Cálculo conforme a planilha de regras da Substituição Tributária do ICMS"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Origem:  ") + e.UFOrigem,
        QStringLiteral("Destino: ") + e.UFDestino,
        QStringLiteral("Consumidor Final?  ") + e.ConsumidorFinal,
        QStringLiteral("Cliente Optante Simples?  ") + e.OptanteSimples,
        QStringLiteral("Frete Relativo Item:  ") + numero(e.Frete),
        QStringLiteral("A) Valor Total dos Produtos:  ") + numero(e.Preco) + QStringLiteral(" x ") +
            numero(e.Qtdade) + QStringLiteral(" = ") + numero(P),
        QStringLiteral("B) Aliquota de Redução do ICMS:  ") + numero(Reducao),
        QStringLiteral("C) BC do ICMS c/ Redução:  ") + numero(P + e.Frete),
        QStringLiteral("D) ICMS c/ Redução:  (") + numero(aliquota) + QStringLiteral("%) ") +
            numero(J),
        QStringLiteral("E) Aliquota IPI:  ") + numero(e.AliquotaIPI) + QStringLiteral("%"),
        QStringLiteral("F) Subtotal:  ") + numero(P + P * e.AliquotaIPI / 100),
        QStringLiteral("G) Margem ST:  ") + numero(linha.Margem_Substituicao),
        QStringLiteral("G) Margem ST com Redução***:  ") + numero(MG),
        QStringLiteral("H) Subtotal (Prod + Margem):  ") + numero(r.BaseCalculoST),
        QStringLiteral("I) Aliquota ICMS ST:  ") + numero(linha.ICMS_Substituicao) +
            QStringLiteral("%"),
        QStringLiteral("J) Valor Substituição:  ") + numero(r.Valor),
        QStringLiteral("M) ICMS a Recolher:  ") + numero(M),
    };
    // Every line, including the last, is followed by CR.
    for (const QString& l : linhas)
        r.Passos += l + u'\r';
    return r;
}

bool modoVerificacao(const QStringList& argumentos) {
    // Index 0 of QCoreApplication::arguments is the program, so index 2 is the second argument;
    // lists with fewer than three entries give false, and "v" matches as well.
    return argumentos.size() > 2 && argumentos.at(2).toUpper() == u"V";
}

} // namespace kovrel::purchasing
