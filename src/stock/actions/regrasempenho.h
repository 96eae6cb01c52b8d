#pragma once

#include <QString>

// The rules of the actions on a pendency of the reconciliation screen.

// The production-order dialog changes the commitment only of an "OF"
// pendency of a produced item (Comprado 0); any other uses the common one.
bool UsaDialogoEmpenhoOF(const QString& TipoDoc, int Comprado);

// The check of a new commitment against the current one (both as the list
// shows them): 0 accepted (equal included), 1 below 0 ("Quantidade
// inválida."), 2 above the current one.
int ValidaNovoEmpenho(double Novo, double Empenho);

// Where the screen crosses between stock units and the units the
// pendency list shows (the stored quantity over the line's CoefSaida; a
// coefficient not above 0 counts as 1).
double NaUnidadeDaLista(double QtdadeEstoque, double CoefSaida);
double NaUnidadeDoEstoque(double QtdadeLista, double CoefSaida);

// What a commitment change releases, in stock units: (Empenho - Novo) x
// CoefSaida (the production-order dialog passes 1).
double DiferencaEmpenho(double Empenho, double Novo, double CoefSaida);

// A quantity as the quantity dialog holds it: fixed point with four
// decimals (x 10,000, rounded to the nearest unit).
qint64 PontoFixo4(double Valor);

// The check of the quantity typed in the destination dialog against its
// maximum (fixed point): 0 accepted, 1 empty ("Informe uma quantidade."),
// 2 not above 0 ("Quantidade inválida."), 3 above the maximum at the
// edit's four decimals. Text that is not a number raises EConvertError.
int ValidaQuantidadeDestinar(const QString& Texto, qint64 MaximoPontoFixo);

// Which changing actions of the pendency popup are enabled.
struct TAcoesPendencia {
    bool Alterar = false;  // "&Alterar Quantidade Empenhada ..."
    bool Excluir = false;  // "Excluir Empenho/Faltante"
    bool Destinar = false; // "Destinar Material Disponível..."
};
TAcoesPendencia AcoesPendencia(bool ListaVazia, double Empenho, double Faltante, double Disponivel,
                               bool SomenteConsulta);
