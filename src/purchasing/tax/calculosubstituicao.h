#pragma once

#include <QString>
#include <QStringList>

// The arithmetic of the ICMS tax substitution of one purchase line, apart
// from where its rates come from.
namespace kovrel::purchasing {

// x formatted with "0.00" and read back: two decimals, as the amounts of
// the computation are rounded.
long double t2(long double x);

struct EntradaSubstituicao {
    QString ConsumidorFinal; // "Sim" = final consumer
    QString UFOrigem;
    QString UFDestino;
    QString OptanteSimples;
    long double Preco = 0;
    long double Qtdade = 0;
    long double AliquotaIPI = 0;
    long double AliquotaICMS = 0;
    long double Frete = 0;
    long double Despesa1 = 0;
    long double Despesa2 = 0;
    // Switches of the company and the configuration.
    bool IcmsPelaSubstituicao = false; // the rate comes from the row
    bool IpiNaBaseST = true;           // the freight enters the ST base with its IPI
    int DespesasNaBaseST = 0;          // multiplies the expenses of the own base
};

// The substitution row of the item for the two states.
struct LinhaSubstituicao {
    long double Margem_Substituicao = 0;
    long double ICMS_Substituicao = 0;
    long double ICMS = 0;
};

struct ResultadoSubstituicao {
    long double Valor = 0; // the ST amount, never negative
    long double BaseCalculoST = 0;
    QString Passos; // the step list, lines ended by CR
};

// The computation once a substitution applies (a row with a rate above 0);
// Reducao is the reduction percent of the base. An own ICMS above the
// substituted one leaves nothing due: the amount is 0, not negative.
ResultadoSubstituicao calculaSubstituicao(const EntradaSubstituicao& e,
                                          const LinhaSubstituicao& linha, long double Reducao);

// True when the program's second argument, upper-cased, is "V".
bool modoVerificacao(const QStringList& argumentos);

} // namespace kovrel::purchasing
