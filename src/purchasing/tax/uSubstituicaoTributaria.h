#pragma once

#include <QString>

// ICMS tax substitution of a purchase line.

// The ST base of the last computation (0 when it found no substitution);
// the caller reads it right after the call.
extern long double BaseCalculoST;

// The ST amount of one line. Rates come from the ERP database through
// dmCadastroSQL, switches from EmpresaLogada and ConfigSistema. When the
// program's second argument is "V" (any case) the intermediate steps are
// shown before it returns. Database failures propagate.
long double CalculaSubstituicaoTributaria(int CodFornecedor, const QString& ConsumidorFinal,
                                          const QString& CodIE, long double Preco, int CodFamilia,
                                          int CodEmpresa, const QString& UFOrigem,
                                          const QString& UFDestino, int CodCFOP, long double Qtdade,
                                          long double AliquotaIPI, long double AliquotaICMS,
                                          long double Frete, const QString& OptanteSimples,
                                          long double Despesa1, long double Despesa2);

// The reduction percent of the ICMS base (the final consumer's when
// ConsumidorFinal is "Sim"); 0 when no row.
long double ReducaoBaseCalculo(const QString& UFOrigem, const QString& UFDestino, int ClassFiscal,
                               int CodCFOP, const QString& ConsumidorFinal);
// The item's tax class in the company; 0 when it has none.
int ClassificacaoFiscalItem(const QString& CodIE, int CodFamilia, int CodEmpresa);
