#pragma once

#include <QString>

// What E_CALCULA_TOTAIS returns that the summary shows.
struct TTotaisItem {
    double QtdadeStq = 0, DisponivelReal = 0, Empenho = 0, QtdadeFaltante = 0;
    double QtdadeCompras = 0, QtdadeProducao = 0, EmProducaoJanela = 0, EmRegularizacao = 0;
    double AEstocar = 0, QtdadeMinStq = 0, EmJanelaReservado = 0;
};

// The values of the summary boxes and the texts of the two labels.
struct TResumoConciliacao {
    double Qtdade = 0, Empenho = 0, Faltante = 0, Compras = 0, Producao = 0;
    double Indisponivel = 0, QtdadeMinEstoque = 0, Disponivel = 0;
    QString EmRegularizacao, AEstocar;
};

// The decimals the summary boxes show: the configured quantity
// decimals, 2 when the configuration says 0.
int CasasResumo(int CasasDecimaisQtdade);

// The summary from the routine's totals and the stock in unavailable
// locations. "Disponível" is the real available stock minus the
// commitment as its box shows it (rounded to Casas decimals).
TResumoConciliacao CalculaResumo(const TTotaisItem& Totais, double Indisponivel, int Casas);
